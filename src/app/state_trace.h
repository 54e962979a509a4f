#pragma once
// --trace FILE: one line of the simulation's state after every frame (game time, the generator's
// draws, every live world object's pose, as bits; interface elements are left out), so two
// builds' runs of the same options can be compared frame by frame and the first frame where they
// part found (tools/trace-compare).
// --trace-objects N adds every object's pose at frame N, to name the first object that parts.
#include <cstdint>
#include <string>

namespace engine {
class Engine;
}

namespace app {

class StateTrace {
public:
    StateTrace(std::string file, long long objectsFrame) : file_(std::move(file)), objectsFrame_(objectsFrame) {}
    bool enabled() const { return !file_.empty(); }
    void AfterFrame(engine::Engine& engine);
    // False with a reason when the file cannot be written.
    bool Write(std::string& error) const;

private:
    std::string file_;
    long long objectsFrame_;
    std::string text_;  // kept in memory: the page reads the file back once the run ended
};

}  // namespace app
