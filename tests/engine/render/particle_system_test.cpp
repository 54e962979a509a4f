/*
 * Runs particle systems through whole engine frames and checks how many particles live, when they
 * die and how they look and move. Each test makes its system on an inactive object, sets the
 * fields and only then activates the object, so the decision to play sees the final values.
 * Simulated time moves only in steps of 0.02 s, so the expected counts and ages follow from the
 * number of frames.
 */
#include "engine/render/particle_system.h"
#include "engine/test_support.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem* Make(bool play) {
        GameObject* go = engine.CreateGameObject("effect");
        go->SetActive(false);  // set the fields before OnEnable decides whether to play
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = play;
        return ps;
    }
    // 50 fps, so emission counts are whole numbers.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(0.02);
    }
    Engine engine{testing_support::FixtureSettings()};
};

TEST_F(ParticleSystemTest, RateEmitsOverTimeAndParticlesDieAtTheirLifetime) {
    ParticleSystem* ps = Make(true);
    ps->rate = 10;
    ps->lifetime = 1;
    ps->duration = 5;
    ps->gameObject().SetActive(true);
    Run(50);  // one second: ten born, the first near the end of its life
    EXPECT_EQ(ps->particleCount(), 10u);
    Run(50);
    // Steady state: as many born as die, give or take the one whose last frame this is.
    EXPECT_NEAR(static_cast<double>(ps->particleCount()), 10, 1);
    // The comparison is strict: a particle that has reached its lifetime must already have left
    // the list.
    for (const auto& p : ps->particles()) EXPECT_LT(p.age, p.lifetime);
}

TEST_F(ParticleSystemTest, BurstsAreCappedAndAStoppedSystemOnlyLetsItsParticlesFinish) {
    ParticleSystem* ps = Make(false);
    ps->maxParticles = 5;
    ps->lifetime = 0.5f;
    ps->gameObject().SetActive(true);
    EXPECT_FALSE(ps->isPlaying());
    ps->Emit(8);
    EXPECT_EQ(ps->particleCount(), 5u);
    // Ten frames are 0.2 s, short of the 0.5 s lifetime, so all five remain. Sixteen more bring
    // the age to 0.52 s, just past it.
    Run(10);
    EXPECT_EQ(ps->particleCount(), 5u);
    Run(16);
    EXPECT_EQ(ps->particleCount(), 0u);  // no rate while stopped

    ps->Play();
    Run(5);
    EXPECT_GT(ps->particleCount(), 0u);
    // With true the live particles go at once, before another frame runs; the frames after it show
    // that emission has ended too.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0u);
    Run(5);
    EXPECT_EQ(ps->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, AOneShotEmitsItsBurstAndStopsAfterItsDuration) {
    ParticleSystem* ps = Make(true);
    ps->looping = false;
    ps->duration = 0.2f;
    ps->rate = 50;
    ps->burst = 4;
    // Far longer than the 0.4 s run below, so no particle dies and the final count equals the
    // number emitted.
    ps->lifetime = 5;
    ps->gameObject().SetActive(true);
    // The burst is out on activation, before the first frame.
    EXPECT_EQ(ps->particleCount(), 4u);
    Run(20);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 14u);  // the burst plus 0.2 s at 50 a second
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheParticlesLifeAndGravityPullsDown) {
    ParticleSystem* ps = Make(false);
    ps->startColor = {1, 0, 0, 1};
    ps->endColor = {0, 0, 1, 0};
    ps->size = 2;
    ps->endSize = 0;
    ps->lifetime = 1;
    ps->speed = 0;
    ps->gravity = 1;
    ps->gameObject().SetActive(true);
    ps->Emit(1);
    // 25 frames of 0.02 s are half of the 1 s life, so each blend is midway: red and blue 0.5,
    // alpha 0.5, size 1 between 2 and 0.
    Run(25);
    const auto& p = ps->particles().front();
    EXPECT_NEAR(p.age, 0.5f, 1e-5);
    Color c = ps->ColorOf(p);
    EXPECT_NEAR(c.r, 0.5f, 1e-5);
    EXPECT_NEAR(c.b, 0.5f, 1e-5);
    EXPECT_NEAR(c.a, 0.5f, 1e-5);
    EXPECT_NEAR(ps->SizeOf(p), 1, 1e-5);
    EXPECT_LT(p.position.y, -1);  // about g t^2 / 2 = 1.2 below its birth
    EXPECT_LT(p.velocity.y, -4.5f);
}

TEST_F(ParticleSystemTest, EmissionNeverDrawsFromTheGamesRandomNumbers) {
    // A generator with the engine's own seed foretells the first value the engine will give. If
    // emission drew even once from the shared generator, the engine's next value would be a later
    // one in the sequence.
    Random untouched(testing_support::FixtureSettings().seed);
    const float expected = untouched.Range(0.0f, 1.0f);
    ParticleSystem* ps = Make(true);
    ps->gameObject().SetActive(true);
    ps->Emit(20);
    Run(10);
    EXPECT_EQ(engine.random().Range(0.0f, 1.0f), expected);
}

TEST_F(ParticleSystemTest, DeactivatingClearsTheParticles) {
    ParticleSystem* ps = Make(true);
    ps->gameObject().SetActive(true);
    ps->Emit(3);
    ps->gameObject().SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isPlaying());
}

}  // namespace
