/*
 * Runs the feedback components on small hand-built objects and on the floating text template,
 * stepping the engine in fixed frames and checking what has changed or gone by a given moment.
 * Each test watches its object through a Ref, because the object destroys itself and the Ref then
 * reads as false. Expiry is checked a little before and a little after it is due, so the checks do
 * not hang on one exact frame.
 */
#include "engine/core/engine.h"
#include "engine/scene/asset_store.h"
#include "engine/test_support.h"
#include "engine/ui/canvas.h"
#include "engine/ui/floating_element.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"
#include "feedback/auto_destroy.h"
#include "feedback/fade_it.h"
#include "feedback/floating_text.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {

class FeedbackTest : public ::testing::Test {
protected:
    // Frames of 1/60 s until game time reaches `seconds` from now.
    void RunFor(double seconds) {
        // The end is fixed once, so a negative span runs no frame at all. The 1e-9 keeps rounding
        // in the summed frame times from adding a frame: 0.45 s is 27 frames.
        double end = engine.time().time + seconds;
        while (engine.time().time < end - 1e-9) engine.Frame(1.0 / 60);
    }
    // The image sits on the object itself and the text on a child, so a fade has to reach down the
    // tree. The image starts at 0.8, so fading from a fixed alpha of 1 would show.
    GameObject* Panel(const char* name) {
        GameObject* go = engine.CreateGameObject(name, &canvas->transform());
        go->AddComponent<RectTransform>();
        go->AddComponent<Image>()->color = {1, 1, 1, 0.8f};
        GameObject* label = engine.CreateGameObject("label", &go->transform());
        label->AddComponent<RectTransform>();
        label->AddComponent<Text>()->text = "hi";
        return go;
    }

    Engine engine{testing_support::FixtureSettings()};
    UiModule* ui = engine.AddModule(std::make_unique<UiModule>(engine));
    GameObject* canvas = [this] {
        GameObject* c = engine.CreateGameObject("Canvas");
        c->AddComponent<Canvas>();
        return c;
    }();
};

TEST_F(FeedbackTest, AutoDestroyRemovesItsObjectAfterTheTimer) {
    GameObject* go = engine.CreateGameObject("spark");
    go->AddComponent<Vornel::AutoDestroy>()->Timer = 0.5f;
    Ref<GameObject> ref(go);
    RunFor(0.45);
    EXPECT_TRUE(ref);
    RunFor(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(FeedbackTest, FadeItWaitsFadesImagesAndTextsAndRemoves) {
    struct Case {
        float timeToStart, fadeTime;
    } cases[] = {{2.0f, 0.5f}, {0.0f, 1.0f}, {0.5f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.timeToStart << " then " << c.fadeTime);
        GameObject* go = Panel("toast");
        auto* fade = go->AddComponent<Vornel::FadeIt>();
        fade->TimeToStart = c.timeToStart;
        fade->FadeTime = c.fadeTime;
        Ref<GameObject> ref(go);
        Image* image = go->GetComponent<Image>();
        Text* text = go->GetComponentInChildren<Text>();
        engine.Frame(1.0 / 60);  // it starts
        // The second case has no wait, so this span is -0.05 and no frame runs.
        RunFor(c.timeToStart - 0.05);
        EXPECT_FLOAT_EQ(image->color.a, 0.8f);
        if (c.fadeTime > 0) {
            // Ends halfway through the fade: for 2 then 0.5 that is 1.95 + 0.3 = 2.25 s, where 0.8
            // has become 0.4. One frame of that fade is 1/30 of the alpha, within the 0.05
            // allowed.
            RunFor(0.05 + c.fadeTime / 2);
            EXPECT_NEAR(image->color.a, 0.4f, 0.05f);
            EXPECT_NEAR(text->color.a, 0.5f, 0.05f);
            RunFor(c.fadeTime / 2 - 0.1);
            EXPECT_TRUE(ref);
        }
        // The fade was left 0.1 s before its end, so this passes it by 0.05 s. Without a fade it
        // begins 0.05 s before the wait ends and passes that by 0.1 s.
        RunFor(0.15);
        EXPECT_FALSE(ref) << "removed at the end of the fade";
    }
}

TEST_F(FeedbackTest, FloatingTextShowsRisesFadesAndGoes) {
    std::string error;
    GameObject* original = engine.assets().LoadTemplate("templates/floating_text", error);
    ASSERT_NE(original, nullptr) << error;
    GameObject* copy = engine.Instantiate(*original, &canvas->transform());
    auto* floating = copy->GetComponent<Vornel::FloatingText>();
    ASSERT_NE(floating, nullptr);
    // Prestart acts at once: the string and the 1.5 scale are checked before a frame has run.
    floating->Prestart("12!", Color::Red(), true);
    copy->GetComponent<RectTransform>()->SetScreenPosition({300, 800});
    Text* text = floating->txt.Get();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(&text->gameObject(), copy);  // the copy's own label
    EXPECT_EQ(text->text, "12!");
    EXPECT_EQ(copy->transform().localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
    Ref<GameObject> ref(copy);

    engine.Frame(1.0 / 60);
    EXPECT_FALSE(ui->IsPointerOverUI({300, 810}));  // floating texts never block the joystick
    float y0 = copy->GetComponent<RectTransform>()->ScreenPosition().y;
    RunFor(0.6);
    EXPECT_GT(copy->GetComponent<RectTransform>()->ScreenPosition().y, y0 + 50);
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);
    RunFor(0.5);
    EXPECT_LT(text->color.a, 0.7f);
    EXPECT_EQ(text->color.r, 1.0f);
    RunFor(0.3);
    EXPECT_TRUE(ref);
    RunFor(0.15);  // 1.5 s after Prestart
    EXPECT_FALSE(ref);

    GameObject* plain = engine.Instantiate(*original, &canvas->transform());
    plain->GetComponent<Vornel::FloatingText>()->Prestart("DODGE", Color{0, 1, 1}, false);
    EXPECT_EQ(plain->transform().localScale(), (Vector3{1, 1, 1}));
}

}  // namespace
