/*
 * Exercises the Preferences store against real SQLite files in temporary directories. A test
 * typically writes through one store, lets its scope end so the store closes, then reads back
 * through a second store or a plain SQLite connection, so that the answer comes from disk. The
 * inner braces matter, because a data directory admits one open store at a time. Failure tests
 * first spoil the file, its folder or its permissions, then count the lines a LogCapture
 * collected. That capture is created before the store when lines logged during opening must count.
 */
#include "engine/storage/preferences.h"

#include "engine/storage/storage_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <memory>

#include <unistd.h>

using engine::Preferences;
using testing_support::LogCapture;
using testing_support::TempDataDir;

namespace {

// Asks through a separate read-only connection. Write-ahead logging is recorded in the database
// file itself, so a new connection reports what the store set. Gives an empty string when the
// query yields no row.
std::string JournalMode(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr);
    // The text belongs to the statement, so it is copied into the string before the statement is
    // finalized.
    std::string mode =
        sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
    // Finalize comes before close: sqlite3_close refuses a connection that still has a live
    // statement.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return mode;
}

}  // namespace

TEST(Preferences, ValuesSurviveReopeningTheStore) {
    TempDataDir dir;
    {
        Preferences p(dir.path());
        p.SetInt("level", 7);
        p.SetFloat("volume", 0.25f);
        p.SetString("name", "bone");
        p.SetString("name", "skull");  // replaces
        p.SetInt("gone", 1);
        p.DeleteKey("gone");
    }
    // The first store closed with its scope, so these reads cannot be served from its memory.
    Preferences p(dir.path());
    EXPECT_EQ(p.file(), dir.path() / "prefs.sqlite");
    EXPECT_EQ(p.GetInt("level"), 7);
    EXPECT_FLOAT_EQ(p.GetFloat("volume"), 0.25f);
    EXPECT_EQ(p.GetString("name"), "skull");
    EXPECT_FALSE(p.HasKey("gone"));
    EXPECT_EQ(JournalMode(p.file()), "wal");
}

// What a replay carries: the whole store, copied into another as it is stored.
TEST(Preferences, EveryValueIsListedByKeyAndCopiesIntoAnotherStoreExactly) {
    TempDataDir from, to;
    Preferences p(from.path());
    // The explicit length 3 keeps the zero byte and the b after it; built from the bare literal,
    // the string would stop at "a".
    p.SetString("b name", std::string("a\0b", 3));
    p.SetFloat("a volume", 0.1f);
    p.SetInt("c level", -7);
    p.SetInt("gone", 1);
    p.DeleteKey("gone");
    // Keys went in as b, a, c and are expected back as a, b, c, without the deleted one.
    const auto values = p.Values();
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].first, "a volume");
    // The stored real is the float widened to double, about 0.10000000149, so comparing with the
    // double 0.1 would fail.
    EXPECT_EQ(values[0].second.real, static_cast<double>(0.1f));
    EXPECT_EQ(values[1].second.text, std::string("a\0b", 3));
    EXPECT_EQ(values[2].second.integer, -7);
    {
        Preferences copy(to.path());
        for (const auto& [key, v] : values) EXPECT_TRUE(copy.SetValue(key, v));
    }
    Preferences copy(to.path());
    EXPECT_EQ(copy.GetFloat("a volume"), 0.1f);
    EXPECT_EQ(copy.GetString("b name"), std::string("a\0b", 3));
    EXPECT_EQ(copy.GetInt("c level"), -7);
}

// Kinds are not converted into one another: the integer 3 read as a float gives the default 2.5,
// not 3.0, yet HasKey still finds it.
TEST(Preferences, MissingKeysAndOtherKindsGiveTheDefault) {
    TempDataDir dir;
    Preferences p(dir.path());
    p.SetInt("n", 3);
    p.SetString("s", "text");
    EXPECT_EQ(p.GetInt("missing", -1), -1);
    EXPECT_EQ(p.GetFloat("n", 2.5f), 2.5f);
    EXPECT_EQ(p.GetString("n", "dflt"), "dflt");
    EXPECT_EQ(p.GetInt("s", 9), 9);
    EXPECT_TRUE(p.HasKey("n"));
}

TEST(Preferences, KeysAreDataNeverSql) {
    TempDataDir dir;
    Preferences p(dir.path());
    const std::string odd[] = {"a'b", "x\"); DROP TABLE prefs; --", "", "key with spaces", "юникод"};
    // The five keys get 10 to 14, so two keys falling together would show up as a wrong number.
    // The empty string counts as a key like the others.
    for (size_t i = 0; i < std::size(odd); ++i) p.SetInt(odd[i], static_cast<int>(i) + 10);
    for (size_t i = 0; i < std::size(odd); ++i)
        EXPECT_EQ(p.GetInt(odd[i]), static_cast<int>(i) + 10) << odd[i];
    p.SetString("nul", std::string("a\0b", 3));
    EXPECT_EQ(p.GetString("nul"), std::string("a\0b", 3));
}

TEST(Preferences, AFileThatIsNotADatabaseIsKeptAsideAndAFreshStoreStarts) {
    TempDataDir dir;
    std::filesystem::create_directories(dir.path());
    {
        std::ofstream junk(dir.path() / "prefs.sqlite");
        junk << "this is not a database, just some text that is long enough to look like a header";
    }
    LogCapture log;
    Preferences p(dir.path());
    p.SetInt("k", 5);
    EXPECT_EQ(p.GetInt("k"), 5);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.sqlite.corrupt"));
    // One line covers the whole recovery, and it must name the file where the old content can be
    // found.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("prefs.sqlite.corrupt"), std::string::npos);
}

TEST(Preferences, AnUnusableDirectoryLogsOnceAndKeepsNothing) {
    TempDataDir dir;
    std::filesystem::create_directories(dir.path());
    { std::ofstream file(dir.path() / "plain-file"); }
    LogCapture log;
    // A regular file stands where a parent folder is needed, so the directory cannot be created,
    // whatever the permissions.
    Preferences p(dir.path() / "plain-file" / "below");
    p.SetInt("k", 5);
    EXPECT_EQ(p.GetInt("k", -1), -1);
    EXPECT_FALSE(p.IsOpen());
    // Opening, a save and a read all happened by now, and together they may log just one line.
    EXPECT_EQ(log.errors.size(), 1u);
}

namespace {

// A store with enough values to fill several pages, closed cleanly.
void FillStore(const std::filesystem::path& dir) {
    Preferences p(dir);
    // 60 values of 1000 bytes make at least 60000 bytes, more than fourteen pages of 4096, so
    // damage written a few pages in lands on existing content.
    for (int i = 0; i < 60; ++i) p.SetString("key" + std::to_string(i), std::string(1000, static_cast<char>('a' + i % 26)));
}

// Opening for both reading and writing keeps the existing content; writing alone would truncate
// the file. The file must already exist.
void Overwrite(const std::filesystem::path& file, std::streamoff at, const std::string& bytes) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Acts as another program would, on a connection of its own. sqlite3_open creates a missing file,
// which the changed-schema case relies on. Results are ignored, so a failed statement shows only
// in the checks that follow.
void Exec(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

}  // namespace

TEST(Preferences, ADamagedStoreIsMovedAsideWholeAndAFreshOneStarts) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& file)> damage;
    };
    // The first case overwrites bytes 12288 to 28671, which are pages 4 to 7, and leaves the
    // header intact. The second is a sound database whose prefs table has other columns.
    const Case cases[] = {
        // Pages past the header: only reading them shows the damage.
        {"broken b-tree pages", [](const auto& file) { Overwrite(file, 4096 * 3, std::string(4096 * 4, '\x5a')); }},
        {"another schema", [](const auto& file) {
             std::filesystem::remove(file);
             Exec(file, "CREATE TABLE prefs (name TEXT, amount INTEGER); INSERT INTO prefs VALUES ('x', 1);");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataDir dir;
        FillStore(dir.path());
        const std::filesystem::path file = dir.path() / "prefs.sqlite";
        // Damage first, then a leftover log beside the file, so that setting the store aside has
        // two files to move.
        c.damage(file);
        { std::ofstream(dir.path() / "prefs.sqlite-wal") << "journal"; }
        LogCapture log;
        Preferences p(dir.path());
        EXPECT_TRUE(p.SetInt("k", 5));
        EXPECT_EQ(p.GetInt("k"), 5);
        // FillStore wrote key1, so its absence shows that the new store took nothing from the
        // damaged one.
        EXPECT_FALSE(p.HasKey("key1"));
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.sqlite.corrupt"));
        // The suffix goes before "-wal" because SQLite looks for a log under the database's name
        // plus "-wal"; the pair still belongs together after the move.
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.sqlite.corrupt-wal"));
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("damaged"), std::string::npos) << log.errors[0];
    }
}

TEST(Preferences, EveryDamagedStoreIsKeptNotOnlyTheLast) {
    TempDataDir dir;
    std::filesystem::create_directories(dir.path());
    // Each round overwrites the fresh store left by the round before, so three files are set
    // aside. The first takes the plain name and numbering starts at 2.
    for (int i = 0; i < 3; ++i) {
        { std::ofstream(dir.path() / "prefs.sqlite") << "not a database, round " << i << std::string(100, '.'); }
        LogCapture log;
        Preferences p(dir.path());
        EXPECT_TRUE(p.IsOpen());
    }
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.sqlite.corrupt"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.sqlite.corrupt.2"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.sqlite.corrupt.3"));
}

TEST(Preferences, OneStoreAtATimeHoldsADataDir) {
    TempDataDir dir;
    // Held by pointer so that it can be closed in the middle of the test, while the directory
    // stays.
    auto first = std::make_unique<Preferences>(dir.path());
    ASSERT_TRUE(first->SetInt("k", 1));
    {
        LogCapture log;
        Preferences second(dir.path());
        EXPECT_TRUE(second.IsLocked());
        EXPECT_FALSE(second.SetInt("k", 2));
        EXPECT_EQ(log.errors.size(), 1u);
    }
    // The refused save of 2 must not have reached the file or disturbed the first store.
    EXPECT_EQ(first->GetInt("k"), 1);
    first.reset();
    Preferences third(dir.path());
    EXPECT_FALSE(third.IsLocked());
    EXPECT_EQ(third.GetInt("k"), 1);
}

TEST(Preferences, AStoreThatCannotBeWrittenIsReadWithAWarningAndKeepsWhatItHolds) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes through file permissions";
    TempDataDir dir;
    {
        Preferences p(dir.path());
        p.SetString("saveKey", "progress");
    }
    // The folder loses write permission as well as the file, since SQLite needs to create its
    // journal or log files there.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    std::filesystem::permissions(dir.path() / "prefs.sqlite", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    {
        LogCapture log;
        Preferences p(dir.path());
        EXPECT_EQ(p.GetString("saveKey"), "progress");
        EXPECT_TRUE(p.IsReadOnly());
        EXPECT_FALSE(p.SetString("saveKey", "lost"));
        EXPECT_EQ(p.GetString("saveKey"), "progress");
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("progress will not be kept"), std::string::npos) << log.errors[0];
    }
    // Removing a file needs write permission on its folder, so without this the temporary
    // directory could not be cleaned up.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
}

TEST(Preferences, TheLogIsCheckpointedAsItGrowsAndNothingIsLost) {
    TempDataDir dir;
    auto value = [](int i) { return std::string(40000, static_cast<char>('a' + i % 26)); };
    const int saves = 150;  // about ten pages a commit: half as much again as the 1000-page threshold
    {
        Preferences p(dir.path());
        for (int i = 0; i < saves; ++i) {
            // Five keys are reused, so the log grows with each commit while the live data stays at
            // five values.
            p.SetString("save" + std::to_string(i % 5), value(i));
            // A flush per save keeps the saves from being gathered into one commit.
            p.Flush();
        }
        // Measured while the store is open, as closing the last connection normally removes the
        // log. A frame is a 4096-byte page plus a 24-byte header. 150 commits of about ten pages
        // would leave some 1500 frames without a checkpoint, well over the 1100 allowed.
        EXPECT_LT(std::filesystem::file_size(dir.path() / "prefs.sqlite-wal"), 1100u * (4096 + 24));
    }
    Preferences again(dir.path());
    // The last save is number 149, and 149 % 5 = 4, so save4 must hold the final value.
    EXPECT_EQ(again.GetString("save4"), value(saves - 1));
    EXPECT_EQ(JournalMode(dir.path() / "prefs.sqlite"), "wal");
}

namespace {

// A kill in the middle of a write in rollback-journal mode, as the first open of a new store can
// leave it: the database file and its hot journal copied while the write transaction was open.
void LeaveHotJournal(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    const std::filesystem::path src = dir / "source.sqlite";
    sqlite3* db = nullptr;
    sqlite3_open(src.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;", nullptr, nullptr, nullptr);
    for (int i = 0; i < 50; ++i) {
        const std::string sql = "INSERT INTO prefs VALUES ('key" + std::to_string(i) + "', '" + std::string(1000, 'x') + "')";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    // A one-page cache spills the change into the database file before the commit.
    sqlite3_exec(db, "PRAGMA cache_size=1; BEGIN; UPDATE prefs SET value = randomblob(3000);", nullptr, nullptr, nullptr);
    // Copied while the transaction is open: SQLite has put the original pages in the journal
    // before changing them in the database, so the pair can be rolled back.
    std::filesystem::copy_file(src, dir / "prefs.sqlite");
    // The copy is renamed to match, because SQLite finds a journal by the database's name plus
    // "-journal".
    std::filesystem::copy_file(dir / "source.sqlite-journal", dir / "prefs.sqlite-journal");
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::filesystem::remove(src);
}

}  // namespace

TEST(Preferences, AKillDuringTheFirstOpenLeavesAStoreThatOpensAndKeepsWhatItHeld) {
    TempDataDir dir;
    LeaveHotJournal(dir.path());
    LogCapture log;
    {
        Preferences p(dir.path());
        EXPECT_TRUE(p.IsOpen());
        EXPECT_FALSE(p.IsReadOnly());
        EXPECT_EQ(p.GetString("key7"), std::string(1000, 'x')) << "the unfinished write is rolled back";
        EXPECT_TRUE(p.SetInt("saved", 1));
    }
    // The message after << is evaluated only on failure, when errors has a first element.
    EXPECT_TRUE(log.errors.empty()) << log.errors[0];
    Preferences again(dir.path());
    EXPECT_EQ(again.GetInt("saved"), 1);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.sqlite.corrupt"));
}

TEST(Preferences, AHeaderThatForbidsWritingIsDamageKeptAsideAndAFreshStoreSaves) {
    TempDataDir dir;
    FillStore(dir.path());
    const std::filesystem::path file = dir.path() / "prefs.sqlite";
    std::string header(100, '\0');
    std::ifstream(file, std::ios::binary).read(header.data(), 100);
    // Byte 18 holds the write version and byte 19 the read version. Only the first changes, so the
    // file remains readable while SQLite declines to write it.
    Overwrite(file, 18, std::string(1, static_cast<char>(header[18] ^ 0x01)));  // write version 2 -> 3
    LogCapture log;
    {
        Preferences p(dir.path());
        EXPECT_TRUE(p.SetInt("k", 5));
        p.Flush();
    }
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("header forbids writing"), std::string::npos) << log.errors[0];
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.sqlite.corrupt"));
    Preferences again(dir.path());
    EXPECT_EQ(again.GetInt("k"), 5);
}

TEST(Preferences, AFolderInPlaceOfTheStoreSaysSo) {
    TempDataDir dir;
    std::filesystem::create_directories(dir.path() / "prefs.sqlite");
    LogCapture log;
    Preferences p(dir.path());
    EXPECT_FALSE(p.SetInt("k", 1));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("not a file"), std::string::npos) << log.errors[0];
    // sqlite3_errmsg answers "out of memory" for a null connection, which would hide the real
    // cause.
    EXPECT_EQ(log.errors[0].find("out of memory"), std::string::npos) << log.errors[0];
}

TEST(Preferences, SavesThatCannotBeWrittenAreSaidOnceAndTheirReturnToo) {
    TempDataDir dir;
    Preferences p(dir.path());
    ASSERT_TRUE(p.SetInt("k", 1));
    p.Flush();
    // Starts after the first successful save, so only what follows the loss of the table is
    // counted.
    LogCapture log;
    // Another program takes the table away: every commit fails until it is back.
    Exec(p.file(), "DROP TABLE prefs");
    for (int i = 0; i < 5; ++i) {
        p.SetInt("k", i);
        p.Flush();
    }
    // Five failed flushes, one line: the failure is reported when it begins, not on each attempt.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("progress will not be kept"), std::string::npos) << log.errors[0];
    Exec(p.file(), "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
    p.SetInt("k", 9);
    p.Flush();
    // The recovery line is logged below warning level, so errors stays at one while Contains,
    // which searches the lines of every level, finds it.
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(log.Contains("can be written again"));
}

TEST(Preferences, AWipeLeavesNothingAndNothingWrittenAfterItIsKept) {
    TempDataDir dir;
    {
        Preferences p(dir.path());
        p.SetString("saveKey", "progress");
        p.SetInt("achievements_Money", 3);
        p.Wipe();
        EXPECT_FALSE(p.HasKey("saveKey"));
        // What the game saves while it quits after the wipe.
        EXPECT_FALSE(p.SetInt("achievements_Money", 3));
        EXPECT_FALSE(p.HasKey("achievements_Money"));
    }
    // Read without Preferences, after it closed, so the count shows what the file holds. A row
    // must come back, which also proves that the table itself survived the wipe.
    sqlite3* db = nullptr;
    sqlite3_open((dir.path() / "prefs.sqlite").c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
}
