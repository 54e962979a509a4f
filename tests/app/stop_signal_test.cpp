// SIGTERM and SIGINT end a headless run as quitting does: exit 0, the dump written with the reason,
// and the last save on disk (every kill is saved as it happens, so the stored kills are the run's).
#include "engine/storage/preferences.h"
#include "engine/storage/storage_support.h"
#include "engine/storage/stored_record.h"
#include "framework/player_data.h"
#include "run_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

class StopSignal : public ::testing::TestWithParam<int> {};

TEST_P(StopSignal, EndsAHeadlessRunAsQuittingDoesWithItsSavesOnDisk) {
    testing_support::TempDataDir dir;
    testing_support::TempDir out;
    const std::string dump = (out / "dump.json").string();
    pid_t pid = testing_support::Spawn({SOULGATE_BINARY, "--headless", "--quiet", "--autoplay", "--seconds", "100000",
                                        "--data-dir", dir.path().string(), "--dump", dump});
    ASSERT_GT(pid, 0);
    // Long enough for the bot's first kills, each saved as it happens.
    std::this_thread::sleep_for(std::chrono::seconds(6));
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
