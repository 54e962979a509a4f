/*
 * Drives a whole engine through a pause and back while a component counts its updates, a routine
 * is in mid-wait and a finger is down. The pause must freeze game time, updates and routines
 * together, and the first frame after it must carry on from the same moment. Input queued just
 * before the pause must survive it and arrive on that first frame.
 */
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

struct Watcher : Component {
    std::vector<std::string> calls;
    int updates = 0;
    bool waited = false;
    bool sawRelease = false;
    void Update() override {
        ++updates;
        // Latched, because a release shows for a single frame and the test looks only after many.
        sawRelease |= GetInput().GetPointerUp();
    }
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    Routine Wait2() {
        co_await Wait(2);
        waited = true;
    }
};

TEST(AppPause, PauseStopsTheWorldAndResumingDoesNotJumpGameTime) {
    Engine engine(testing_support::FixtureSettings());
    Input* input = engine.AddModule(std::make_unique<Input>(engine.time()));
    auto* w = engine.CreateGameObject("w")->AddComponent<Watcher>();
    w->StartRoutine(w->Wait2());
    input->PressPointer({100, 100});
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
    const double before = engine.time().time;
    const int updates = w->updates;

    // Focus lost while the finger is down: the host cancels the pointer and pauses.
    input->CancelPointer();
    engine.SetApplicationPause(true);
    engine.SetApplicationPause(true);  // a second report changes nothing
    for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(engine.time().time, before);
    EXPECT_EQ(w->updates, updates);
    EXPECT_FALSE(w->sawRelease);

    engine.SetApplicationPause(false);
    engine.Frame(30.0);  // the real time the app spent in the background
    // The 30 s frame adds just 1/60 s of game time, so the two-second wait stands near 1.02 s and
    // is still running.
    EXPECT_NEAR(engine.time().time - before, 1.0 / 60, 1e-9);
    EXPECT_TRUE(w->sawRelease);
    EXPECT_FALSE(input->GetPointer());
    EXPECT_FALSE(w->waited);
    EXPECT_EQ(w->calls, (std::vector<std::string>{"pause", "resume"}));
}

}  // namespace
