#pragma once
// A GL context with no window: EGL on Mesa's surfaceless platform, drawing into a framebuffer
// object of a given size. For tests and benchmarks that render without a display, in either of the
// two dialects the shaders are written for.
#include <cstdint>
#include <string>

namespace engine {

class OffscreenGlContext {
public:
    enum class Api { Desktop33, Es30 };

    OffscreenGlContext() = default;
    ~OffscreenGlContext();
    OffscreenGlContext(const OffscreenGlContext&) = delete;
    OffscreenGlContext& operator=(const OffscreenGlContext&) = delete;

    // Creates the context, makes it current and binds its framebuffer. False with a reason.
    bool Create(Api api, int width, int height, std::string& error);
    // Destroys the context and everything in it (a test's stand-in for a lost context).
    void Destroy();

    uint32_t framebuffer() const { return framebuffer_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void* display_ = nullptr;
    void* context_ = nullptr;
    uint32_t framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
