#pragma once
// The windowed run: an SDL window with a GL context, the renderer module, the event pump and the
// real clock (or a fixed step, for measuring). Saves the last presented frame for --screenshot and
// logs what the frames cost.
#include "app/command_line.h"
#include "app/frame_host.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/screenshot.h"
#include "engine/platform/window.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Engine;
namespace render {
class RenderModule;
}
}  // namespace engine

namespace app {

class WindowHost final : public FrameHost {
public:
    WindowHost(engine::Engine& engine, const Options& options) : engine_(engine), options_(options) {}
    ~WindowHost() override;

    // Opens the window and adds the renderer to the engine. False with a reason.
    bool Open(std::string& error);
    double NextFrame(bool& closing) override;
    void FrameDone(bool last) override;
    double secondsRun() const override { return secondsRun_; }
    // Releases GL, writes the screenshot if one was asked for and logs the summary. False with a
    // reason when the screenshot could not be written.
    bool Finish(std::string& error);

private:
    engine::Engine& engine_;
    const Options& options_;
    engine::Window window_;
    std::unique_ptr<engine::EventPump> pump_;
    engine::render::RenderModule* renderer_ = nullptr;
    bool hasContext_ = true;
    uint64_t lastCounter_ = 0;
    double secondsRun_ = 0;   // game time
    double wallSeconds_ = 0;
    long long frames_ = 0;
    long long drawCalls_ = 0;
    long long triangles_ = 0;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    engine::Image lastFrame_;
};

// The window's size in points for a logical screen: the screen scaled so its longer side is 960.
void WindowSizeFor(int screenWidth, int screenHeight, int& width, int& height);

}  // namespace app
