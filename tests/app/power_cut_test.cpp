// The store as a power cut would leave it while the game plays and saves: the database and its WAL
// copied at random moments (without the -shm, which a cut does not keep in any useful state), as
// copied and with the WAL cut at a random byte. Every copy opens, its record reads whole (never
// kept aside as damaged), and the records of successive copies never go back.
#include "engine/storage/preferences.h"
#include "engine/storage/storage_support.h"
#include "engine/storage/stored_record.h"
#include "framework/player_data.h"
#include "run_support.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

namespace {

// What a copy of the store reads back as; false when it was torn or refused.
bool ReadsWhole(const std::filesystem::path& dir, int& kills, bool& found) {
    engine::Preferences prefs(dir);
    Vornel::PlayerData record;
    engine::RecordRead read = engine::ReadRecord(prefs, "saveKey", record);
    found = read == engine::RecordRead::Loaded;
    kills = record.kills;
    return prefs.IsOpen() && !prefs.IsReadOnly() && read != engine::RecordRead::Unreadable &&
           read != engine::RecordRead::Refused && !std::filesystem::exists(dir / "prefs.sqlite.corrupt");
}

}  // namespace

TEST(PowerCut, ACopyTakenAtAnyMomentReadsWholeAndNeverGoesBack) {
    testing_support::TempDataDir dir;
    testing_support::TempDir copies;
    pid_t pid = testing_support::Spawn({SOULGATE_BINARY, "--headless", "--quiet", "--autoplay", "--fps", "15",
                                        "--seconds", "100000", "--data-dir", dir.path().string()});
    ASSERT_GT(pid, 0);
    std::mt19937 random(20270103);
    std::uniform_int_distribution<int> pauseMs(20, 300);
    const int snapshots = 40;
    int torn = 0, loaded = 0, lastKills = 0, wentBack = 0, cuts = 0;
    for (int i = 0; i < snapshots; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs(random)));
        const std::filesystem::path whole = copies / ("whole" + std::to_string(i));
        const std::filesystem::path cut = copies / ("cut" + std::to_string(i));
        std::filesystem::create_directories(whole);
        std::error_code ec;
        std::filesystem::copy_file(dir.path() / "prefs.sqlite", whole / "prefs.sqlite", ec);
        if (ec) continue;  // not made yet
        std::filesystem::copy_file(dir.path() / "prefs.sqlite-wal", whole / "prefs.sqlite-wal", ec);
        std::filesystem::copy(whole, cut);
        if (std::filesystem::exists(cut / "prefs.sqlite-wal")) {
            const auto size = std::filesystem::file_size(cut / "prefs.sqlite-wal");
            std::filesystem::resize_file(cut / "prefs.sqlite-wal",
                                         size ? std::uniform_int_distribution<uintmax_t>(0, size - 1)(random) : 0);
            ++cuts;
        }
        int kills = 0, cutKills = 0;
        bool found = false, cutFound = false;
        torn += !ReadsWhole(whole, kills, found);
        torn += !ReadsWhole(cut, cutKills, cutFound);
        if (found) {
            ++loaded;
            wentBack += kills < lastKills;
            lastKills = kills;
        }
        EXPECT_LE(cutKills, kills) << "a cut log keeps a prefix of the saves";
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(wentBack, 0);
    EXPECT_GT(loaded, snapshots / 2);
    std::printf("power cut: %d copies taken as they were and %d with the log cut short, %d records read back, "
                "%d enemy kills in the last, %d torn, %d gone back\n",
                snapshots, cuts, loaded, lastKills, torn, wentBack);
}
