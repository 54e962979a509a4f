// SIGTERM and SIGINT end a headless run as quitting does: exit 0, the dump written with the reason,
// and the last save on disk (every kill is saved as it happens, so the stored kills are the run's).
#include "engine/storage/preferences.h"
#include "engine/storage/storage_support.h"
#include "engine/storage/stored_record.h"
#include "framework/player_data.h"
#include "run_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

// The kills of the record in `file`, through a reading connection of its own; -1 while none reads.
int StoredKills(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string text;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'saveKey'", -1, &s, nullptr);
        if (s && sqlite3_step(s) == SQLITE_ROW) text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    Vornel::PlayerData record;
    std::string reason;
    return engine::DecodeRecord(text, record, reason) ? record.kills : -1;
}

class StopSignal : public ::testing::TestWithParam<int> {};

TEST_P(StopSignal, EndsAHeadlessRunAsQuittingDoesWithItsSavesOnDisk) {
    testing_support::TempDataDir dir;
    testing_support::TempDir out;
    const std::string dump = (out / "dump.json").string();
    pid_t pid = testing_support::Spawn({SOULGATE_BINARY, "--headless", "--quiet", "--autoplay", "--seconds", "100000",
                                        "--data-dir", dir.path().string(), "--dump", dump});
    ASSERT_GT(pid, 0);
    // Until the bot's first kill is saved (each is, as it happens), read beside the running game.
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
         StoredKills(dir.path() / "prefs.sqlite") < 1 && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::kill(pid, GetParam());
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
    EXPECT_EQ(WEXITSTATUS(status), 0);

    nlohmann::json run = nlohmann::json::parse(std::ifstream(dump));
    EXPECT_EQ(run["run"]["exitReason"], "signal");
    engine::Preferences prefs(dir.path());
    Vornel::PlayerData stored;
    ASSERT_EQ(engine::ReadRecord(prefs, "saveKey", stored), engine::RecordRead::Loaded);
    EXPECT_GT(stored.kills, 0);
    EXPECT_EQ(stored.kills, run["player"]["kills"].get<int>());
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& c) { return std::string(c.param == SIGTERM ? "Term" : "Int"); });

}  // namespace
