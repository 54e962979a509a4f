/*
 * Opens an SDL window with a GL context, presents its frames and recovers the context when the app
 * returns to the foreground. Open first closes what was open, then sets the attributes, creates
 * the window and leaves the rest to CreateContext, which ResumeContext uses again when the old
 * context cannot be made current. While the window is closed, Present does nothing and the size
 * queries give 0 x 0.
 */
#include "engine/platform/window.h"

#include "engine/log/log.h"

#include <SDL.h>
#include "engine/compat/gl.h"

namespace engine {

namespace {
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
constexpr bool kUseGles = true;
#else
constexpr bool kUseGles = false;
#endif
}  // namespace

Window::~Window() {
    Close();
}

bool Window::Open(const WindowSettings& settings, std::string& error) {
    Close();
    // One finger must not also arrive as a mouse, nor a mouse as a finger: each contact is
    // handled once, by the event pump.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both. They stay in force for a context that ResumeContext builds later.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        kUseGles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kUseGles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.width, settings.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        Close();
        return false;
    }
    if (!CreateContext(error)) {
        Close();
        return false;
    }
    return true;
}

// When the driver's version is too low this returns false with the context still in context_; the
// callers delete it, Open by way of Close.
bool Window::CreateContext(std::string& error) {
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot create an OpenGL ") + (kUseGles ? "ES 3.0" : "3.3 core") +
                " context: " + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    // The version is major * 10 + minor, so 3.3 reads as 33. It is asked of the current context,
    // which is why the context is made current first.
    const int version = epoxy_gl_version();
    if (version < (kUseGles ? 30 : 33)) {
        error = "OpenGL " + std::string(kUseGles ? "ES 3.0" : "3.3") + " is needed; the driver offers " +
                glDescription();
        return false;
    }
    SetVsync();
    return true;
}

void Window::Close() {
    // The context goes before the window it draws to. Nulling both handles lets Close run again,
    // as it does from Open and the destructor.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    // SDL's video stays up until the process ends: shutting it down unloads the X11 and GL
    // libraries, whose still-referenced allocations would then read as leaks to the sanitizer.
}

void Window::Present() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void Window::DrawableSize(int& width, int& height) const {
    width = height = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

void Window::WindowSize(int& width, int& height) const {
    width = height = 0;
    if (window_) SDL_GetWindowSize(window_, &width, &height);
}

void Window::SetVsync() {
    if (SDL_GL_SetSwapInterval(1) != 0)
        log::Warning(std::string("vsync is not available: ") + SDL_GetError());
}

Window::Resumed Window::ResumeContext() {
    if (!window_) return Resumed::Failed;
    // A context that can still be made current has kept its GL objects, so only the swap interval
    // is set again.
    if (context_ && SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) == 0) {
        SetVsync();
        return Resumed::Kept;
    }
    log::Warning("the GL context was lost; building a new one");
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    std::string error;
    if (CreateContext(error)) return Resumed::Rebuilt;
    log::Error(error);
    // A context of too low a version may be left over from the failed attempt; dropping it makes
    // the next call try a fresh one.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    return Resumed::Failed;
}

std::string Window::glDescription() const {
    // glGetString gives null when there is no usable context, and a std::string must not be built
    // from null.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
}

}  // namespace engine
