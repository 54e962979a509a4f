/*
 * Empties SDL's event queue in one call, turning its events into pointer, key and engine-state
 * changes. A Mapper built once per Pump converts positions, so a whole batch is read against one
 * window size. Touches and the left mouse button feed the same tracker, which is cancelled before
 * the engine is paused on focus loss, hiding or backgrounding. What the caller must act on itself,
 * a quit or a rebuilt or failed GL context, comes back in the Result.
 */
#include "engine/platform/event_pump.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"

#include <SDL.h>

namespace engine {

namespace {

// Window points (or a finger's 0..1 share of the window) to logical screen pixels.
struct Mapper {
    ScreenFit fit;
    float scaleX = 1, scaleY = 1;  // window points to drawable pixels
    float windowW = 1, windowH = 1;

    explicit Mapper(const Window& window) {
        int ww, wh, dw, dh;
        window.WindowSize(ww, wh);
        window.DrawableSize(dw, dh);
        fit = ScreenFit::Of(dw, dh, Screen::width(), Screen::height());
        // A window size of 0 is taken as 1, so the divisions below stay finite.
        windowW = static_cast<float>(ww > 0 ? ww : 1);
        windowH = static_cast<float>(wh > 0 ? wh : 1);
        // For example, an 800-point window with a 1600-pixel drawable gives 2: a mouse at x = 100
        // becomes drawable pixel 200 before the fit maps it to the screen.
        scaleX = static_cast<float>(dw) / windowW;
        scaleY = static_cast<float>(dh) / windowH;
    }
    Vector2 FromPoints(float x, float y) const {
        return fit.DrawableToScreen({x * scaleX, y * scaleY}, Screen::width(), Screen::height());
    }
    // A share of 0.5 in an 800-point window becomes point 400, then takes the same path as a mouse
    // position.
    Vector2 FromShare(float x, float y) const { return FromPoints(x * windowW, y * windowH); }
};

}  // namespace

EventPump::Result EventPump::Pump() {
    Result result;
    const Mapper map(window_);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                // Only sets a flag: the loop goes on, so events queued behind the quit are still
                // handled.
                result.quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    engine_.SetApplicationFocus(true);
                    engine_.SetApplicationPause(false);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    tracker_.Cancel();
                    engine_.SetApplicationFocus(false);
                    engine_.SetApplicationPause(true);
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    window_.SetVsync();
                } else if (e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                    // A browser tab hidden (visibilitychange) or a window minimised: paused as on
                    // focus loss, so game time stops while nobody sees it.
                    tracker_.Cancel();
                    engine_.SetApplicationPause(true);
                } else if (e.window.event == SDL_WINDOWEVENT_SHOWN) {
                    engine_.SetApplicationPause(false);
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                tracker_.Cancel();
                engine_.SetApplicationPause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                switch (window_.ResumeContext()) {
                    case Window::Resumed::Kept:
                        break;
                    case Window::Resumed::Rebuilt:
                        result.contextRebuilt = true;
                        break;
                    case Window::Resumed::Failed:
                        // Both flags are set, so a caller that looks only at `quit` still ends the
                        // run.
                        result.contextFailed = result.quit = true;
                        break;
                }
                engine_.SetApplicationPause(false);
                break;
            case SDL_FINGERDOWN:
                tracker_.FingerDown(e.tfinger.fingerId, map.FromShare(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                tracker_.FingerMoved(e.tfinger.fingerId, map.FromShare(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                tracker_.FingerUp(e.tfinger.fingerId, map.FromShare(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL can also report a touch as mouse events carrying SDL_TOUCH_MOUSEID. The
                // finger cases already handle touches, so without this test one tap would reach
                // the tracker twice.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    tracker_.MouseDown(
                        map.FromPoints(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    tracker_.MouseUp(
                        map.FromPoints(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    tracker_.MouseMoved(
                        map.FromPoints(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_KEYDOWN:
                // Auto-repeat events are dropped, so holding a key down counts as one press. The
                // name comes from the scancode, the key's physical position, and not from the
                // user's keyboard layout.
                if (!e.key.repeat) input_.PressKey(KeyFromName(SDL_GetScancodeName(e.key.keysym.scancode)));
                break;
            case SDL_KEYUP:
                input_.ReleaseKey(KeyFromName(SDL_GetScancodeName(e.key.keysym.scancode)));
                break;
            default:
                break;
        }
    }
    return result;
}

}  // namespace engine
