/*
 * Runs the game in a real window and times its frames. Open must succeed first; then NextFrame and
 * FrameDone bracket each frame, and Finish closes the run. The engine owns the renderer module,
 * while this class keeps a plain pointer to it. hasContext_ decides whether a frame may touch GL.
 */
#include "app/window_host.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/render/render_module.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

// A 1920x1080 screen gives scale 0.5 and a 960x540 window. The floor of 1 keeps a very thin screen
// from rounding a side to 0.
void WindowSizeFor(int screenWidth, int screenHeight, int& width, int& height) {
    double scale = 960.0 / std::max(screenWidth, screenHeight);
    width = std::max(1, static_cast<int>(std::lround(screenWidth * scale)));
    height = std::max(1, static_cast<int>(std::lround(screenHeight * scale)));
}

WindowHost::~WindowHost() {
    // The engine outlives the window; its renderer must not draw into a dead context.
    if (renderer_) renderer_->SetTarget({});
}

bool WindowHost::Open(std::string& error) {
    engine::WindowSettings settings;
    WindowSizeFor(options_.screenWidth, options_.screenHeight, settings.width, settings.height);
    // The width alone decides whether the given size replaces the derived one; both sides are then
    // taken together.
    if (options_.windowWidth > 0) {
        settings.width = options_.windowWidth;
        settings.height = options_.windowHeight;
    }
    // On failure renderer_ stays null, which is why the destructor and Finish test it.
    if (!window_.Open(settings, error)) return false;
    engine::log::Info("window: " + window_.glDescription());
    renderer_ = engine_.AddModule(std::make_unique<engine::render::RenderModule>(engine_));
    pump_ = std::make_unique<engine::EventPump>(window_, engine_, engine::GetInput());
    // Read last, so the time spent opening does not count in the first frame.
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

double WindowHost::NextFrame(bool& closing) {
    engine::EventPump::Result events = pump_->Pump();
    if (events.quit) closing = true;
    if (events.contextRebuilt) renderer_->OnContextLost();
    // Nothing sets this back to true, so one failure ends drawing for the rest of the run.
    if (events.contextFailed) hasContext_ = false;
    window_.DrawableSize(drawableWidth_, drawableHeight_);
    // Without a context the last frame still runs its game logic, but nothing touches GL.
    renderer_->SetTarget(hasContext_ ? engine::render::RenderTarget{0, drawableWidth_, drawableHeight_}
                                     : engine::render::RenderTarget{});
    // A paused game does not need sixty frames a second.
    if (engine_.paused()) SDL_Delay(50);
    // Read after the pause delay, so the time slept is part of dt.
    uint64_t now = SDL_GetPerformanceCounter();
    // The engine clamps a long frame (a stall, a return from the background) to maximumDeltaTime.
    double dt = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    wallSeconds_ += dt;
    // Replaced only after wallSeconds_ took the real time: at 50 fps secondsRun_ grows by 0.02
    // whatever the frame cost.
    if (options_.fixedStep) dt = 1.0 / options_.fps;
    secondsRun_ += dt;
    return dt;
}

void WindowHost::FrameDone(bool last) {
    ++frames_;
    drawCalls_ += renderer_->stats().drawCalls;
    triangles_ += static_cast<long long>(renderer_->stats().triangles);
    if (!hasContext_) return;
    // Captured before Present, since a swap may leave the back buffer's contents undefined.
    if (last && !options_.screenshotFile.empty())
        lastFrame_ = engine::CaptureFramebuffer(0, drawableWidth_, drawableHeight_);
    window_.Present();
}

bool WindowHost::Finish(std::string& error) {
    if (renderer_) {
        // Releasing GPU resources needs the live context, so it comes before the window closes.
        if (hasContext_) renderer_->ReleaseGpuResources();
        renderer_->SetTarget({});
    }
    // Guards the divisions by frames_ below.
    if (frames_ > 0) {
        char line[200];
        std::snprintf(line, sizeof line,
                      "window: %lld frames in %.2f s, %.2f ms a frame, %lld draw calls and %lld triangles a "
                      "frame (%dx%d)",
                      frames_, wallSeconds_, 1000.0 * wallSeconds_ / static_cast<double>(frames_),
                      drawCalls_ / frames_, triangles_ / frames_, drawableWidth_, drawableHeight_);
        engine::log::Info(line);
    }
    window_.Close();
    if (options_.screenshotFile.empty()) return true;
    return engine::WritePng(options_.screenshotFile, lastFrame_, error);
}

}  // namespace app
