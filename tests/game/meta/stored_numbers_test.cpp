// Stored levels, countdowns and amounts of the meta modules read back through a range check: a
// value no play writes is kept aside and the default plays, so it never reaches an index or a sum.
#include "engine/storage/storage_support.h"
#include "game/meta/meta_fixture.h"
#include "meta/achievemnts.h"
#include "meta/daily_quests.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>

using meta_testing::MetaWorld;
using Vornel::AchievementType;

namespace {

// One stored value to reject. The name becomes the test's suffix, and the key is handed back to
// store, so the lambda writes under the same key that the test later looks up.
struct StoredCase {
    const char* name;
    const char* key;
    std::function<void(engine::Preferences&, const std::string&)> store;
};

void Int(engine::Preferences& p, const std::string& key, int v) { p.SetInt(key, v); }

// A 64-bit integer as another program might have stored it: SetInt only writes 32 bits.
void Wide(engine::Preferences& p, const std::string& key) {
    ASSERT_TRUE(p.IsOpen());
    // The row goes in through a second connection to the same file, so what p still holds is
    // written out first.
    p.Flush();
    sqlite3* db = nullptr;
    sqlite3_open(p.file().c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // This is 4294967299. Cut to 32 bits it would read as 3, a believable level, so the case fails
    // if the reader narrows the value before checking its range.
    sqlite3_bind_int64(s, 2, (int64_t{1} << 32) + 3);
    sqlite3_step(s);
    // The statement has to be finalized first: sqlite3_close refuses to close a connection that
    // still has one open.
    sqlite3_finalize(s);
    sqlite3_close(db);
}

class StoredNumbers : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredNumbers, AValueNoPlayWritesIsKeptAsideAndTheDefaultPlays) {
    const StoredCase& c = GetParam();
    game_testing::TempDir dir;
    MetaWorld world(dir.path());
    // Capturing starts before the value is stored and read, so the error line checked at the end
    // can't be missed.
    testing_support::LogCapture log;
    world.Config(AchievementType::Money, {100, 500}, {10, 50}, "Rich");
    world.Config(AchievementType::RunDistance, {100, 500}, {10, 50}, "Runner");
    c.store(world.prefs(), c.key);
    // Proves the value really went in; otherwise the missing key at the end would prove nothing.
    // It also stops the test when Wide fails, since a fatal assertion in a helper returns only
    // from that helper.
    ASSERT_TRUE(world.prefs().HasKey(c.key));

    auto& a = world.Add<Vornel::Achievemnts>("Achievements");
    a.Init(*world.player, world.Configs());
    auto& q = world.Add<Vornel::DailyQuests>("DailyQuests");
    q.Init(*world.player, world.Configs());
    world.Seconds(2.1);  // update passes and widgets over every value

    // A case spoils one key, yet all four records are checked: the other three have nothing stored
    // and must show the same defaults. At level 0 the need is the first configured value, 100.
    for (const auto* d : {a.achievements.at(AchievementType::Money), a.achievements.at(AchievementType::RunDistance),
                          q.GetQuest(AchievementType::Money), q.GetQuest(AchievementType::RunDistance)}) {
        EXPECT_EQ(d->level, 0);
        EXPECT_EQ(d->oldValue, 0);
        EXPECT_EQ(d->daysCooldown, 0);
        EXPECT_FLOAT_EQ(d->need, 100);
    }
    EXPECT_TRUE(world.prefs().HasKey(std::string(c.key) + ".corrupt"));
    // Still absent after 126 frames, so the running modules have not written the default back
    // under the old key.
    EXPECT_FALSE(world.prefs().HasKey(c.key));
    EXPECT_TRUE(log.Contains(c.key)) << "an error line names the key";
}

// The keys must belong to Money or RunDistance, the two types the test configures. "3" is a fair
// level in the wrong type, and 3e38 is a finite float, so a check for NaN and infinity alone would
// let it through.
INSTANTIATE_TEST_SUITE_P(
    Meta, StoredNumbers,
    ::testing::Values(
        StoredCase{"LevelAtIntMin", "achievements_Money", [](auto& p, auto& k) { Int(p, k, INT_MIN); }},
        StoredCase{"LevelMinusSeven", "achievements_RunDistance", [](auto& p, auto& k) { Int(p, k, -7); }},
        StoredCase{"LevelAtIntMax", "achievements_Money", [](auto& p, auto& k) { Int(p, k, INT_MAX); }},
        StoredCase{"QuestLevelAtIntMin", "RunDistancelevel", [](auto& p, auto& k) { Int(p, k, INT_MIN); }},
        StoredCase{"QuestLevelWiderThanAnInt", "Moneylevel", [](auto& p, auto& k) { Wide(p, k); }},
        StoredCase{"QuestLevelAsText", "RunDistancelevel", [](auto& p, auto& k) { p.SetString(k, "3"); }},
        StoredCase{"CountdownNegative", "RunDistancedayscooldown", [](auto& p, auto& k) { Int(p, k, -1); }},
        StoredCase{"OldValueNotANumber", "RunDistanceoldvalue",
                   [](auto& p, auto& k) { p.SetFloat(k, std::numeric_limits<float>::quiet_NaN()); }},
        StoredCase{"OldValueInfinite", "Moneyoldvalue",
                   [](auto& p, auto& k) { p.SetFloat(k, std::numeric_limits<float>::infinity()); }},
        StoredCase{"OldValueHuge", "RunDistanceoldvalue", [](auto& p, auto& k) { p.SetFloat(k, 3e38f); }},
        StoredCase{"OldValueNegative", "Moneyoldvalue", [](auto& p, auto& k) { p.SetFloat(k, -5); }}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(StoredNumbers, ValuesPlayWritesReadBackAsTheyAre) {
    game_testing::TempDir dir;
    MetaWorld world(dir.path());
    world.Config(AchievementType::RunDistance, {100, 500, 900}, {10, 50, 90}, "Runner");
    world.prefs().SetInt("achievements_RunDistance", 7);  // past the list: the maximum level
    // With three values configured, 2 is the last level that still has an entry in the list.
    world.prefs().SetInt("RunDistancelevel", 2);
    world.prefs().SetFloat("RunDistanceoldvalue", 1234.5f);
    world.prefs().SetInt("RunDistancedayscooldown", 3);
    auto& a = world.Add<Vornel::Achievemnts>("Achievements");
    a.Init(*world.player, world.Configs());
    auto& q = world.Add<Vornel::DailyQuests>("DailyQuests");
    q.Init(*world.player, world.Configs());
    // The level stays 7 and is not clamped to the list's length of three; only isMaxLevel tells
    // that the list is done.
    EXPECT_EQ(a.achievements.at(AchievementType::RunDistance)->level, 7);
    EXPECT_TRUE(a.achievements.at(AchievementType::RunDistance)->isMaxLevel);
    EXPECT_EQ(q.GetQuest(AchievementType::RunDistance)->level, 2);
    EXPECT_FLOAT_EQ(q.GetQuest(AchievementType::RunDistance)->oldValue, 1234.5f);
    EXPECT_EQ(q.GetQuest(AchievementType::RunDistance)->daysCooldown, 3);
    // A level past the list is not treated as corrupt, unlike INT_MAX in the cases above.
    EXPECT_FALSE(world.prefs().HasKey("achievements_RunDistance.corrupt"));
}

}  // namespace
