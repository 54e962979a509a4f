// The presentation layer on the shipped game scene: a stage's palette and a hit's feedback show
// in a run with a window and leave a headless run exactly as it was.
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/asset_store.h"
#include "framework/signal_bus.h"
#include "framework/signals.h"
#include "game/world/rescue_world.h"
#include "look/stage_look.h"

namespace rescue_test {
namespace {

// Checks the look of the shipped game scene by starting it headless and with a window and
// comparing colours, offsets and objects. StartAt puts a new engine in place of the fixture's and
// starts the scene at a stage; the helpers then search whichever engine is current for the
// palettes, an enemy, its model parts and the ground. Hits and kills are dispatched on the signal
// bus instead of being played out, and frames are stepped until the feedback shows and fades.
// Objects found after one StartAt belong to that engine, so values needed across a second start
// are copied first.
class Look : public RescueWorld {
protected:
    // Starts the game scene at `stage`, with a window or headless.
    void StartAt(int stage, bool headless) {
        engine::EngineSettings s = Settings();
        s.headless = headless;
        engine.reset();  // one engine alive at a time: the game reaches its own as the current one
        engine = std::make_unique<engine::Engine>(s);
        // The stage travels in the player data's difficulty, which counts from 0: difficulty 2
        // shows stages[2].
        Start([&](Vornel::PlayerData& p) { p.difficulty = stage; });
    }
    const Vornel::StageLooks& Looks() {
        std::string error;
        const auto* looks = engine->assets().Load<Vornel::StageLooks>("configs/stage_looks", error);
        EXPECT_NE(looks, nullptr) << error;
        return *looks;
    }
    // With no enemy in the scene, at(0) throws and the test fails here instead of reading past the
    // end.
    Vornel::EnemyComponent& FirstEnemy() { return *engine->FindObjectsOfType<Vornel::EnemyComponent>(true).at(0); }
    // The path is relative to the enemy and steps down through children at each slash. Null when
    // either the path or a renderer at its end is missing.
    engine::MeshRenderer* Part(Vornel::EnemyComponent& e, const char* path) {
        engine::Transform* t = e.transform().Find(path);
        return t ? t->GetComponent<engine::MeshRenderer>() : nullptr;
    }
    engine::MeshRenderer* Grass() {
        for (engine::MeshRenderer* r : engine->FindObjectsOfType<engine::MeshRenderer>(true))
            if (r->gameObject().name == "Grass") return r;
        return nullptr;
    }
    // Tints channel by channel and keeps the opacity of `a`: red 0.8 under a tint of 0.5 becomes
    // 0.4. Used to work out what an authored colour should turn into under a palette.
    static engine::Color Times(const engine::Color& a, const engine::Color& b) {
        return {a.r * b.r, a.g * b.g, a.b * b.b, a.a};
    }
};

TEST_F(Look, TheShippedStagesEachLookTheirOwnAndTheListStartsAgainAfterTheLast) {
    Start();
    const Vornel::StageLooks& looks = Looks();
    // Stops the test before indices 0 to 2 are read from a shorter list.
    ASSERT_GE(looks.stages.size(), 3u);
    for (size_t a = 0; a < 3; ++a)
        for (size_t b = a + 1; b < 3; ++b) {
            const Vornel::StagePalette &x = looks.stages[a], &y = looks.stages[b];
            EXPECT_NE(x.sky, y.sky) << a << " and " << b;
            EXPECT_NE(x.fog, y.fog) << a << " and " << b;
            EXPECT_NE(x.ground, y.ground) << a << " and " << b;
            EXPECT_NE(x.enemy, y.enemy) << a << " and " << b;
        }
    const int n = static_cast<int>(looks.stages.size());
    // Stage numbers wrap by the length of the list: with three stages, 3 gives the first and 5 the
    // third. An empty list has nothing to wrap to and gives null.
    EXPECT_EQ(looks.ForStage(n), &looks.stages[0]);
    EXPECT_EQ(looks.ForStage(n + 2), &looks.stages[2]);
    EXPECT_EQ(Vornel::StageLooks{}.ForStage(0), nullptr);
}

TEST_F(Look, AStagePutsItsPaletteOnSkyLightGroundAndEnemiesOnlyWithAWindow) {
    StartAt(2, true);
    // The headless run supplies the authored colours. They are held as values because the next
    // StartAt destroys the engine and its renderers.
    const engine::Color sky = engine::Camera::main(*engine)->backgroundColor;
    const engine::Color grass = Grass()->color;
    const engine::Color ribs = Part(FirstEnemy(), "Model/Ribs")->color;
    const engine::Color eyes = Part(FirstEnemy(), "Model/Head/Eyes")->color;

    StartAt(2, false);
    const Vornel::StagePalette& p = Looks().stages[2];
    // Without this, a scene authored with the palette's own sky would pass the next check even if
    // nothing had been applied.
    EXPECT_NE(sky, p.sky) << "the headless run kept the authored sky";
    EXPECT_EQ(engine::Camera::main(*engine)->backgroundColor, p.sky);
    const engine::Light* light = engine::Light::Enabled(*engine).InHierarchyOrder().at(0);
    EXPECT_EQ(light->fogColor, p.fog);
    EXPECT_EQ(light->color, p.light);
    // Sky, fog and light are replaced by the palette's colours, but ground and enemies are
    // multiplied, so their authored shades still count.
    EXPECT_EQ(Grass()->color, Times(grass, p.ground));
    EXPECT_EQ(Part(FirstEnemy(), "Model/Ribs")->color, Times(ribs, p.enemy));
    EXPECT_EQ(Part(FirstEnemy(), "Model/Head/Eyes")->color, eyes) << "glowing parts keep their colour";
}

TEST_F(Look, AHitFlashesAndThrowsBackTheModelWhileTheBodyAndTheGameCameraStay) {
    for (bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        StartAt(0, headless);
        Vornel::EnemyComponent& enemy = FirstEnemy();
        engine::Transform& model = *enemy.transform().Find("Model");
        engine::MeshRenderer& ribs = *Part(enemy, "Model/Ribs");
        engine::Camera& cam = *engine::Camera::main(*engine);
        // Copies taken before the hit; the model's later positions are measured against them.
        const engine::Vector3 body = enemy.transform().position(), rest = model.position();
        const engine::Vector3 fromHero = body - Hero().transform().position();
        // The last argument marks the hit as critical, which the camera check further down depends
        // on.
        Vornel::SignalBus::Get<Vornel::SignalEnemyDamaged>().Dispatch(&enemy, 1, true);
        Frames(1);
        EXPECT_EQ(enemy.transform().position(), body);
        const engine::Vector3 thrown = model.position() - rest;
        if (headless) {
            EXPECT_EQ(ribs.flash, 0);
            EXPECT_EQ(thrown, engine::Vector3(0, 0, 0));
            EXPECT_EQ(cam.drawOffset, engine::Vector3(0, 0, 0));
            continue;
        }
        EXPECT_GT(ribs.flash, 0.5f);
        // A positive dot product means the throw points less than 90 degrees away from the line
        // from hero to enemy.
        EXPECT_GT(engine::Dot(thrown, fromHero), 0) << "away from the hero";
        EXPECT_GT(engine::Magnitude(cam.drawOffset), 0) << "a critical hit punches the picture";
        Seconds(1);
        EXPECT_EQ(ribs.flash, 0);
        // The flash and the camera offset must end at exactly zero, while the model's return is
        // allowed a tiny rounding error.
        EXPECT_LT(engine::Magnitude(model.position() - rest), 1e-4f);
        EXPECT_EQ(cam.drawOffset, engine::Vector3(0, 0, 0));
    }
}

// A kill's coins are meshes in the world: they pop up from the body, spin, come down to the ground
// and are gone after their life, kept for the next kill; a headless run shows none.
TEST_F(Look, AKillBurstsIntoSpinningCoinsThatLandAndAreKeptForTheNextKill) {
    // Finds a coin through its "Rim" renderer, so a coin with several meshes is still counted
    // once. The search takes in inactive objects too, which lets the last check count coins that
    // were hidden and shown again.
    const auto coins = [&] {
        std::vector<engine::Transform*> out;
        for (engine::MeshRenderer* r : engine->FindObjectsOfType<engine::MeshRenderer>(true))
            if (engine::Transform* coin = r->transform().parent();
                r->gameObject().name == "Rim" && coin && coin->gameObject().name.starts_with("Coin"))
                out.push_back(coin);
        return out;
    };
    for (bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        StartAt(0, headless);
        Vornel::EnemyComponent& enemy = FirstEnemy();
        const engine::Vector3 feet = enemy.transform().position();
        Vornel::SignalBus::Get<Vornel::SignalEnemyDied>().Dispatch(&enemy);
        Frames(6);
        const std::vector<engine::Transform*> burst = coins();
        if (headless) {
            EXPECT_TRUE(burst.empty());
            continue;
        }
        // Also guards burst[0], which is read below.
        ASSERT_GE(burst.size(), 3u);
        std::vector<engine::Quaternion> turned;
        for (const engine::Transform* c : burst) {
            ASSERT_TRUE(c->gameObject().activeInHierarchy());
            EXPECT_GT(c->position().y, feet.y + 1.2f) << "risen from the body";
            EXPECT_LT(engine::Magnitude(c->position() - feet), 3) << "near the kill";
            turned.push_back(c->rotation());
        }
        Frames(1);
        EXPECT_NE(burst[0]->rotation(), turned[0]) << "spinning";
        Seconds(0.9);
        for (const engine::Transform* c : burst) EXPECT_NEAR(c->position().y, feet.y + 0.22f, 0.01f) << "landed";
        Seconds(0.5);
        // The old pointers can still be read because a spent coin is switched off, not destroyed.
        for (const engine::Transform* c : burst) EXPECT_FALSE(c->gameObject().activeSelf()) << "gone";
        Vornel::SignalBus::Get<Vornel::SignalEnemyDied>().Dispatch(&enemy);
        Frames(1);
        // If the second kill had created new coins, the hidden ones would be counted beside them
        // and the total would grow.
        EXPECT_EQ(coins().size(), burst.size()) << "the next kill's coins are the same objects";
    }
}

}  // namespace
}  // namespace rescue_test
