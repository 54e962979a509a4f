#pragma once
// What drives the frames of a run: the fixed clock of a headless run, or the window with its
// events, real clock and presentation. The frame loop in game_app.cpp is the same for both.
namespace app {

class FrameHost {
public:
    virtual ~FrameHost() = default;
    // Real seconds elapsed for the next frame. `closing` is set when the platform asked to stop;
    // that frame still runs, so its picture is the last one presented.
    virtual double NextFrame(bool& closing) = 0;
    // After engine.Frame: shows the frame; `last` when the run ends with it.
    virtual void FrameDone(bool last) = 0;
    // Seconds the run has lasted on the clock this host runs on.
    virtual double secondsRun() const = 0;
};

class HeadlessHost final : public FrameHost {
public:
    explicit HeadlessHost(int fps) : dt_(1.0 / fps) {}
    double NextFrame(bool& /*closing*/) override {
        ++frames_;
        return dt_;
    }
    void FrameDone(bool /*last*/) override {}
    double secondsRun() const override { return static_cast<double>(frames_) * dt_; }

private:
    double dt_;
    long long frames_ = 0;
};

}  // namespace app
