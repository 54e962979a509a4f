// GameData.FloatingText over the shipped template: the cap, the life time, the world point the
// text stays over; the rainbow strobe; effects played on a node.
#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/asset_store.h"
#include "engine/test_support.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/world_anchor.h"
#include "feedback/floating_text.h"
#include "feedback/gradient_evaluate.h"
#include "feedback/on_object_effect_component.h"
#include "framework/game_data.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using namespace engine::ui;

namespace {

constexpr double kFrame = 1.0 / 60;

// Gives GameData the two things it needs to show a text, the template's component and a canvas to
// put copies under, plus a main camera and a target ten units along z. Tests then call
// data.FloatingText directly and read the result from data.allTexts.
class FloatingTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The main camera is looked up on each call and not captured, so the hook can be set
        // before the camera below exists.
        ui->SetWorldToScreen([](const Vector3& w) { return Camera::main()->WorldToScreenPoint(w); });
        std::string error;
        GameObject* original = engine.assets().LoadTemplate("templates/floating_text", error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests need not
        // check the template again.
        ASSERT_NE(original, nullptr) << error;
        data.floatingTextPrefab = original->GetComponent<Vornel::FloatingText>();
        data.floatingTextsParent = &canvas->transform();
        GameObject* cam = engine.CreateGameObject("camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        enemy = &engine.CreateGameObject("enemy")->transform();
        enemy->SetLocalPosition({0, 0, 10});
    }
    void RunFor(double seconds) {
        double end = engine.time().time + seconds;
        while (engine.time().time < end - 1e-9) engine.Frame(kFrame);
    }
    // Counts only refs whose text still exists. The list's size alone would not do, since an
    // expired text may still have its entry there.
    int Alive() const {
        int n = 0;
        for (const auto& t : data.allTexts) n += t ? 1 : 0;
        return n;
    }

    // Members are built in the order declared and destroyed in reverse. The tween manager, the
    // module and the canvas all use the engine in their initialisers, so it has to stay first.
    Engine engine{testing_support::FixtureSettings()};
    TweenManager& tweens = TweenManager::Of(engine);
    UiModule* ui = engine.AddModule(std::make_unique<UiModule>(engine));
    GameObject* canvas = [this] {
        GameObject* c = engine.CreateGameObject("Canvas");
        c->AddComponent<Canvas>();
        return c;
    }();
    Vornel::GameData data;
    Camera* camera = nullptr;
    Transform* enemy = nullptr;
};

TEST_F(FloatingTextsTest, ACriticalHitShowsItsTextLargerInItsColour) {
    data.FloatingText("12!", Color::Red(), enemy, true);
    ASSERT_EQ(data.allTexts.size(), 1u);
    Vornel::FloatingText* text = data.allTexts[0].Get();
    EXPECT_EQ(text->txt->text, "12!");
    EXPECT_EQ(text->txt->color, Color::Red());
    EXPECT_EQ(text->transform().localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(text->transform().parent(), &canvas->transform());
}

TEST_F(FloatingTextsTest, TheCapHoldsOneOverTheLimitUntilTextsExpire) {
    // No frame runs in this loop, so nothing expires. The call with i = 50 finds 50 texts, which
    // is not over the limit, and adds the 51st; the nine calls after it find 51 and are refused.
    for (int i = 0; i < 60; ++i) data.FloatingText("1", Color::White(), enemy, false);
    EXPECT_EQ(Alive(), 51) << "more than the limit (50) blocks: 51 live";
    EXPECT_EQ(data.allTexts.size(), 51u);
    RunFor(0.5);
    // Refused as well, which the next step confirms: had it been shown at 0.5 s it would live
    // until 2.0 s and still count at 1.55 s.
    data.FloatingText("late", Color::White(), enemy, false);
    EXPECT_EQ(Alive(), 51);
    RunFor(1.05);  // the first 51 are gone
    EXPECT_EQ(Alive(), 0);
    data.FloatingText("again", Color::White(), enemy, false);
    EXPECT_EQ(data.allTexts.size(), 1u) << "gone texts are dropped, so requests show again";
}

TEST_F(FloatingTextsTest, EachTextLivesOneAndAHalfSecondsAndRemovesItself) {
    data.FloatingText("a", Color::White(), enemy, false);
    RunFor(0.5);
    data.FloatingText("b", Color::White(), enemy, false);
    // Copied out of the list, so the checks do not depend on when it drops its entries. The first
    // text is due at 1.5 s and is checked at 1.45 and 1.55; the second is due at 2.0 s and is
    // checked at 2.05.
    Ref<Vornel::FloatingText> a = data.allTexts[0], b = data.allTexts[1];
    RunFor(0.95);
    EXPECT_TRUE(a);
    RunFor(0.1);
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    RunFor(0.5);
    EXPECT_FALSE(b);
}

TEST_F(FloatingTextsTest, TextsStayOverTheirWorldPointWhileTheCameraAndTargetMove) {
    data.FloatingText("7", Color::White(), enemy, false);
    Vornel::FloatingText* text = data.allTexts[0].Get();
    auto* rect = text->GetComponent<RectTransform>();
    auto* anchor = text->GetComponent<WorldAnchor>();
    ASSERT_NE(anchor, nullptr);
    // Above the target by one, within half a unit.
    Vector3 offset = anchor->WorldPoint() - enemy->position();
    // The direction of the shift is left open but its length is not: offsets of (0.5, 1, 0) and
    // (0, 1.5, 0) both pass, while (0, 1, 0) fails.
    EXPECT_NEAR(Distance(offset, vec3::up), 0.5f, 1e-4);

    // The rect is read only after a frame, which gives the anchor its turn to place it.
    engine.Frame(kFrame);
    auto screenX = [&] { return rect->ScreenPosition().x; };
    Vector3 expected = camera->WorldToScreenPoint(anchor->WorldPoint());
    EXPECT_NEAR(screenX(), expected.x, 1.0f);
    camera->transform().SetLocalPosition({2, 0, 0});
    enemy->SetLocalPosition({-5, 0, 10});  // the target moving on leaves the text where it was hit
    engine.Frame(kFrame);
    expected = camera->WorldToScreenPoint(anchor->WorldPoint());
    EXPECT_NEAR(screenX(), expected.x, 1.0f);
    EXPECT_LT(expected.x, 540 - 50) << "the camera moved right, so the point moved left on screen";
    // The enemy pointer must not be used after this. The expected x is not worked out again,
    // because the camera has not moved since.
    engine.DestroyImmediate(&enemy->gameObject());
    engine.Frame(kFrame);
    EXPECT_NEAR(screenX(), expected.x, 1.0f) << "and the text outlives its target in place";
}

TEST_F(FloatingTextsTest, NothingWithoutATemplateOrATarget) {
    // Each call lacks one thing only: first the target while the template is set, then the
    // template while the target is there.
    data.FloatingText("x", Color::White(), nullptr, false);
    EXPECT_TRUE(data.allTexts.empty());
    data.floatingTextPrefab = nullptr;
    data.FloatingText("x", Color::White(), enemy, false);
    EXPECT_TRUE(data.allTexts.empty());
}

TEST(GradientEvaluateTest, StrobesRedToRedInItsDurationBackAndForth) {
    Engine engine;
    GameObject* go = engine.CreateGameObject("gem");
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->color = {0.2f, 0.3f, 0.4f, 1};
    auto* strobe = go->AddComponent<Vornel::GradientEvaluate>();
    // Checked before a frame has run: adding the strobe picks up the renderer and its colour at
    // once, so the renderer has to be added and coloured first.
    EXPECT_EQ(strobe->StandardColor, (Color{0.2f, 0.3f, 0.4f, 1}));
    EXPECT_EQ(strobe->MyMat.Get(), renderer);
    struct Case {
        double time;
        Color color;
    } cases[] = {
        {0.125, {1, 235 / 255.0f, 4 / 255.0f, 1}},  // a quarter: yellow
        {0.375, {0, 0, 1, 1}},                      // three quarters: blue
        {0.625, {0, 0, 1, 1}},                      // on the way back
        {1.0, {1, 0, 0, 1}},                        // red again
    };
    // Case times are absolute, so each pass runs only the time still missing. One sweep takes 0.5
    // s: 0.125 s is a quarter of the way, and 0.625 s is 0.125 s into the way back, at the
    // three-quarter colour again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        while (engine.time().time < c.time - 1e-9) engine.Frame(1.0 / 1000 * 5);
        EXPECT_NEAR(renderer->color.r, c.color.r, 0.03f);
        EXPECT_NEAR(renderer->color.g, c.color.g, 0.03f);
        EXPECT_NEAR(renderer->color.b, c.color.b, 0.03f);
    }
    // With a time scale of 0 the frame adds no game time, so the colour has to match exactly and
    // not just within a tolerance.
    Color held = renderer->color;
    engine.time().timeScale = 0;
    engine.Frame(0.1);
    EXPECT_EQ(renderer->color, held) << "paused: held, no division by zero";
}

class EffectTest : public ::testing::Test {
protected:
    Engine engine{testing_support::FixtureSettings()};
    Vornel::GameData data;
};

TEST_F(EffectTest, ASceneEffectIsSwitchedOnAndPlayed) {
    GameObject* fx = engine.CreateGameObject("burst");
    GameObject* sparks = engine.CreateGameObject("sparks", &fx->transform());
    auto* particles = sparks->AddComponent<ParticleSystem>();
    // Stopped and switched off first, so that the checks at the end can only pass through
    // PlayEffect. The particles sit on a child, so playing has to reach below the effect object.
    particles->Stop(true);
    fx->SetActive(false);
    auto* player = engine.CreateGameObject("host")->AddComponent<Vornel::OnObjectEffectComponent>();
    player->PlayEffect();  // no effect: nothing
    player->effect = fx;
    player->PlayEffect();
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_TRUE(particles->isPlaying());
}

TEST_F(EffectTest, ATemplateIsCopiedAtTheTargetAndMayFollowIt) {
    std::string error;
    GameObject* original = engine.assets().LoadTemplate("templates/floating_text", error);
    ASSERT_NE(original, nullptr) << error;
    auto* host = engine.CreateGameObject("host")->AddComponent<Vornel::OnObjectEffectComponent>();
    host->effect = original;
    struct Case {
        bool useTarget, parenting;
    } cases[] = {{true, false}, {true, true}, {false, false}};
    GameObject* node = engine.CreateGameObject("node");
    node->transform().SetLocalPosition({1, 2, 3});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.useTarget << c.parenting);
        host->target = c.useTarget ? &node->transform() : nullptr;
        host->parenting = c.parenting;
        // Copies from earlier cases are still in the scene, so the new one is told apart by
        // comparing the lists from before and after the call.
        auto earlier = engine.FindObjectsOfType<Vornel::FloatingText>();
        size_t before = earlier.size();
        host->PlayEffect();
        auto copies = engine.FindObjectsOfType<Vornel::FloatingText>();
        if (!c.useTarget) {
            EXPECT_EQ(copies.size(), before) << "no target and no hero: nothing spawned";
            continue;
        }
        ASSERT_EQ(copies.size(), before + 1);
        // This finds a match whenever the size check above holds: a list one longer than the
        // earlier one must contain an object that was not in it, so the result can be
        // dereferenced.
        auto fresh = std::find_if(copies.begin(), copies.end(), [&](auto* t) {
            return std::find(earlier.begin(), earlier.end(), t) == earlier.end();
        });
        Transform& copy = (*fresh)->transform();
        // World position is compared, so it has to be the node's in both cases, whether the copy
        // hangs under the node or stands at the root.
        EXPECT_EQ(copy.position(), (Vector3{1, 2, 3}));
        EXPECT_EQ(copy.parent(), c.parenting ? &node->transform() : nullptr);
    }
}

}  // namespace
