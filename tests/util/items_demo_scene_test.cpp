// The shipped inventory demo scene, worked by touch: the buttons gather and craft, the craft button
// takes taps only while there is enough, the counts follow, and a reload finds what was held.
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/setup/standard_modules.h"
#include "engine/storage/preferences.h"
#include "engine/storage/storage_support.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "util/items_demo.h"

#include <gtest/gtest.h>

#include <memory>


namespace {

// One engine serves the whole test, while the scene in it may be loaded several times. The input
// pointer belongs to the engine's modules and outlasts a reload; the demo pointer belongs to the
// scene and does not.
class ItemsDemoScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineSettings s;
        s.assetsRoot = SOULGATE_ASSETS;
        s.dataDir = dir.path();
        e = std::make_unique<engine::Engine>(s);
        engine::ModuleSetup setup;
        setup.recordingServices = true;
        engine::StandardModules modules;
        std::string error;
        ASSERT_TRUE(engine::InstallStandardModules(*e, setup, modules, error)) << error;
        input = modules.input;
        Load();
    }
    // Also used for reloading. It finds the demo again each time, because the previous object goes
    // away with its scene.
    void Load() {
        std::string error;
        ASSERT_TRUE(e->LoadSceneNow("scenes/items_demo.scene.json", error)) << error;
        Frames(2);
        demo = e->FindObjectOfType<Vornel::ItemsDemo>();
        ASSERT_NE(demo, nullptr);
        ASSERT_TRUE(demo->isInited);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e->Frame(1.0 / 60);
    }
    // Presses at the middle of the button on screen and lets frames pass after both the press and
    // the release, so the UI handles each of them. The tap goes through pointer input, not a
    // direct click, so a button that is not interactable can refuse it.
    void Tap(const engine::Ref<engine::ui::Button>& button, int times = 1) {
        const engine::Vector2 at = button->GetComponent<engine::ui::RectTransform>()->ScreenRect().center();
        for (int i = 0; i < times; ++i) {
            input->PressPointer(at);
            Frames(2);
            input->ReleasePointer(at);
            Frames(2);
        }
    }
    // The id must be one the inventory knows, as the lookup result is used without a check.
    float Held(const char* id) { return (*demo->inventory)[id]->Count(); }
    // Reads the text of the object named Count below the named card. An empty result means that no
    // such card or text was found.
    std::string Shown(const char* card) {
        std::string text;
        e->ForEachObject(true, [&](engine::GameObject* g) {
            if (g->name == card)
                for (auto* t : g->GetComponentsInChildren<engine::ui::Text>())
                    if (t->gameObject().name == "Count") text = t->text;
        });
        return text;
    }

    testing_support::TempDataDir dir;
    std::unique_ptr<engine::Engine> e;
    engine::Input* input = nullptr;
    Vornel::ItemsDemo* demo = nullptr;
};

}  // namespace

TEST_F(ItemsDemoScene, GatheringAndCraftingByTouchAndAReloadKeepsWhatIsHeld) {
    EXPECT_FALSE(demo->craftPickaxeButton->interactable);
    Tap(demo->craftPickaxeButton);  // not enough yet: nothing is crafted
    EXPECT_EQ(Held("pickaxe"), 0);

    // Together with the second wood below, this gives the price of a pickaxe: 3 stone and 1 wood
    // leave the button off, 2 wood switch it on, and crafting takes both back to 0.
    Tap(demo->getStoneButton, 3);
    Tap(demo->getWoodButton);
    EXPECT_FALSE(demo->craftPickaxeButton->interactable);  // one wood short
    Tap(demo->getWoodButton);
    EXPECT_EQ(Held("stone"), 3);
    EXPECT_EQ(Held("wood"), 2);
    EXPECT_EQ(Shown("StoneCard"), "3");
    EXPECT_TRUE(demo->craftPickaxeButton->interactable);

    Tap(demo->craftPickaxeButton);
    EXPECT_EQ(Held("stone"), 0);
    EXPECT_EQ(Held("wood"), 0);
    EXPECT_EQ(Held("pickaxe"), 1);
    EXPECT_EQ(Shown("PickaxeCard"), "1");
    EXPECT_FALSE(demo->craftPickaxeButton->interactable);
    // One stone after the crafting gives the reload a stone count other than 0 to bring back,
    // beside the pickaxe.
    Tap(demo->getStoneButton);

    EXPECT_FALSE(e->preferences().HasKey(Vornel::ItemsDemo::saveKey));  // kept when the demo goes
    // Replacing the scene makes the old demo save its inventory, and the new demo starts from that
    // record. Without the reload nothing would have been written.
    Load();
    EXPECT_TRUE(e->preferences().HasKey(Vornel::ItemsDemo::saveKey));
    EXPECT_EQ(Held("stone"), 1);
    EXPECT_EQ(Held("pickaxe"), 1);
    EXPECT_EQ(Shown("StoneCard"), "1");
}
