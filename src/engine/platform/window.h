#pragma once
// The game's one window: SDL2 with an OpenGL 3.3 core context (OpenGL ES 3.0 on phones),
// resizable, high-DPI aware, vsync on. Drawing goes to the drawable, whose size in pixels may be
// larger than the window's size in points.
#include <string>

struct SDL_Window;

namespace engine {

struct WindowSettings {
    std::string title = "Soulgate";
    int width = 540;  // points; portrait by default
    int height = 960;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window with a current GL context. False with a reason (no display, no GL 3.3).
    bool Open(const WindowSettings& settings, std::string& error);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    void Present();
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    // Vsync is dropped by some drivers while the app is in the background; set it again on resume.
    void SetVsync();
    enum class Resumed { Kept, Rebuilt, Failed };
    // After a return to the foreground: makes the context current again, building a new one when
    // the old one was lost (Rebuilt: every GL object must be made again; Failed: no GL at all).
    Resumed ResumeContext();
    // "OpenGL 3.3 (Core Profile) Mesa ..." for the start-up line.
    std::string glDescription() const;

private:
    bool CreateContext(std::string& error);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace engine
