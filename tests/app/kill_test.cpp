// The game killed at random moments while it plays and saves, many times over one data dir: every
// start reads back a record at least as far as the one before, and nothing is ever kept aside as
// damaged. A second game on the same data dir is refused while the first runs.
#include "engine/storage/preferences.h"
#include "engine/storage/storage_support.h"
#include "engine/storage/stored_record.h"
#include "framework/player_data.h"
#include "run_support.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing_support::Spawn;

// True once some process holds the data dir's lock.
bool Held(const std::filesystem::path& dir) {
    int fd = ::open((dir / "prefs.lock").c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

std::vector<std::string> Game(const std::filesystem::path& dir) {
    return {SOULGATE_BINARY, "--headless", "--quiet", "--autoplay", "--fps", "15", "--seconds", "100000",
            "--data-dir", dir.string()};
}

}  // namespace

// The WAL's change time moves with every commit: waiting for the k-th change puts the kill inside
// a run of saves, however fast the machine runs the game.
std::filesystem::file_time_type Changed(const std::filesystem::path& wal) {
    std::error_code ec;
    return std::filesystem::last_write_time(wal, ec);
}

TEST(KillNine, AKilledGameNeverLosesOrTearsItsRecord) {
    testing_support::TempDataDir dir;
    const std::filesystem::path wal = dir.path() / "prefs.sqlite-wal";
    std::mt19937 random(20261224);
    // Start-up saves come first, kill saves from about 4 s in.
    std::uniform_int_distribution<int> commitsBeforeKill(1, 12);
    std::uniform_int_distribution<int> jitterUs(0, 20000);
    int kills = 0, saves = 0, lastKills = 0, loads = 0, advanced = 0;
    float lastRun = 0;
    const int rounds = 10;
    for (int round = 0; round < rounds; ++round) {
        pid_t pid = Spawn(Game(dir.path()));
        ASSERT_GT(pid, 0);
        int wanted = commitsBeforeKill(random), seen = 0;
        auto last = Changed(wal);
        for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
             seen < wanted && std::chrono::steady_clock::now() < until;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (auto now = Changed(wal); now != last) {
                last = now;
                ++seen;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(jitterUs(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ++kills;
        saves += seen;

        engine::Preferences prefs(dir.path());
        Vornel::PlayerData record;
        engine::RecordRead read = engine::ReadRecord(prefs, "saveKey", record);
        ASSERT_NE(read, engine::RecordRead::Unreadable) << "round " << round;
        ASSERT_NE(read, engine::RecordRead::Refused) << "round " << round;
        if (read == engine::RecordRead::Missing) {
            ASSERT_EQ(loads, 0) << "a record once stored is never missing, round " << round;
            continue;
        }
        ++loads;
        EXPECT_GE(record.kills, lastKills) << "round " << round;
        EXPECT_GE(record.runDist, lastRun) << "round " << round;
        if (record.kills > lastKills) ++advanced;
        lastKills = record.kills;
        lastRun = record.runDist;
        EXPECT_FALSE(prefs.HasKey("saveKey.corrupt"));
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.sqlite.corrupt"));
    EXPECT_GT(loads, rounds / 2);
    EXPECT_GT(saves, rounds);
    std::printf("kill -9: %d kills during %d observed commits, %d records read back, %d runs saved kills, "
                "%d enemy kills stored, 0 lost\n",
                kills, saves, loads, advanced, lastKills);
}

TEST(KillNine, ASecondGameOnTheSameDataDirIsRefusedWhileTheFirstRuns) {
    testing_support::TempDataDir dir;
    pid_t first = Spawn(Game(dir.path()));
    ASSERT_GT(first, 0);
    for (int i = 0; i < 200 && !Held(dir.path()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(Held(dir.path()));
    auto second = testing_support::RunGame("--headless --quiet --frames 30 --data-dir " + dir.path().string());
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    EXPECT_EQ(second.exitCode, 1) << second.output;
    EXPECT_NE(second.output.find("already running"), std::string::npos) << second.output;
    EXPECT_EQ(testing_support::RunGame("--headless --quiet --frames 30 --data-dir " + dir.path().string()).exitCode, 0);
}
