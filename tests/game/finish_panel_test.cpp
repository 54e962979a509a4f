// The end-of-run panel and the item loader, launched in a Result state of their own.
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "game_test_support.h"

namespace {

using namespace game_testing;

engine::GameObject* Named(engine::Engine& e, const std::string& name) {
    engine::GameObject* found = nullptr;
    e.ForEachObject(true, [&](engine::GameObject* go) {
        if (!found && go->name == name) found = go;
    });
    return found;
}

TEST(FinishPanel, ShowsTheFailPanelAndItsButtonsRestartTheGame) {
    TempDir dir;
    World w(dir.path());
    std::string error;
    ASSERT_TRUE(w.engine.LoadBuildList(error)) << error;
    std::vector<std::string> errors;
    engine::log::SetSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    ASSERT_TRUE(w.Load("scenes/finish.scene.json"));
    w.Frames(1);
    engine::log::SetSink(nullptr);
    EXPECT_TRUE(w.bootstrap().startupError().empty()) << w.bootstrap().startupError();
    EXPECT_FALSE(Named(w.engine, "WinPanel")->activeSelf()) << "nothing in the game wins a run";
    EXPECT_TRUE(Named(w.engine, "FailPanel")->activeSelf());
    // The item loader read every file of its folder: the broken one is named.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("b_broken.json"), std::string::npos) << errors[0];

    Named(w.engine, "Screen")->SetActive(true);  // its screen opens with the state in the game
    Named(w.engine, "RatryButton")->GetComponent<engine::ui::Button>()->Click();
    w.Frames(1);
    EXPECT_EQ(w.engine.currentSceneIndex(), 0);
    EXPECT_NE(w.engine.currentScenePath().find("run_start"), std::string::npos);
}

TEST(FinishPanel, AMissingNamedObjectStopsTheStartUpWithItsName) {
    TempDir dir;
    World w(dir.path());
    ASSERT_TRUE(w.Load("scenes/finish_missing.scene.json"));
    w.Frames(1);
    EXPECT_NE(w.bootstrap().startupError().find("\"NextButton\""), std::string::npos) << w.bootstrap().startupError();
}

}  // namespace
