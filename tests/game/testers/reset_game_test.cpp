// The cheat panel's full reset on the shipped scene: after the wipe and the quit that follows it,
// the store holds nothing of the old game, not even what the meta modules save as they go.
#include "engine/core/engine.h"
#include "engine/setup/standard_modules.h"
#include "engine/storage/preferences.h"
#include "engine/storage/storage_support.h"
#include "engine/test_support.h"
#include "testers/cheats.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> StoredKeys(const std::filesystem::path& file) {
    std::vector<std::string> keys;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT key FROM prefs ORDER BY key", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return keys;
}

TEST(ResetGame, AfterTheWipeAndTheQuitTheStoreHoldsNothingOfTheOldGame) {
    testing_support::TempDataDir dir;
    {
        engine::EngineSettings s;
        s.assetsRoot = SOULGATE_ASSETS;
        s.dataDir = dir.path();
        s.headless = true;
        engine::Engine e(s);
        testing_support::InstallRecordingModules(e);
        std::string error;
        ASSERT_TRUE(e.LoadSceneNow("scenes/game.scene.json", error)) << error;
        for (int i = 0; i < 120; ++i) e.Frame(1.0 / 60);
        e.SetApplicationFocus(false);  // the meta modules write their keys
        e.Frame(1.0 / 60);
        e.preferences().Flush();
        ASSERT_FALSE(StoredKeys(e.preferences().file()).empty());
        Vornel::Cheats* cheats = e.FindObjectOfType<Vornel::Cheats>();
        ASSERT_NE(cheats, nullptr);
        cheats->ResetGame();
        EXPECT_TRUE(e.quitRequested());
        e.Quit();
    }
    EXPECT_EQ(StoredKeys(dir.path() / "prefs.sqlite"), std::vector<std::string>{});
}

}  // namespace
