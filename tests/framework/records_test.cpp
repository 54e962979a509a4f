// The player record through the real preference store: defaults, every field across a restart of
// the scene and of the process, stable stored text, the Money rule and a damaged stored value.
#include "engine/storage/preferences.h"
#include "engine/storage/stored_record.h"
#include "framework/player_data_installer.h"
#include "framework_fixture.h"

#include <nlohmann/json.hpp>
#include <gmock/gmock.h>
#include <sqlite3.h>

#include <limits>

using namespace fw_test;
using Vornel::PlayerData;

namespace {

// Lets the registered field functions run on a bare record with no scene behind them. One object
// serves as both reader and writer. A record holds no object references, so reading one throws and
// ends the test, while writing one gives null.
struct NoRefs final : engine::FieldReader, engine::FieldWriter {
    [[noreturn]] void Fail(const std::string& problem) override { throw std::runtime_error(problem); }
    void ReadRef(const engine::Json&, void*, void (*)(void*, engine::Object*), bool (*)(engine::Object*),
                 const char*) override {
        Fail("no references in a record");
    }
    engine::Json WriteRef(engine::Object*) override { return nullptr; }
};

const engine::TypeInfo& RecordType() {
    return *engine::TypeRegistry::Of<PlayerData>();
}

// Every field by its code name, as the run dump writes it.
engine::Json Fields(const PlayerData& p) {
    NoRefs io;
    engine::Json j = engine::Json::object();
    for (const auto& f : RecordType().fields) j[f.name] = f.write(&p, io);
    return j;
}

// A different non-default value in every field.
void FillEveryField(PlayerData& p) {
    NoRefs io;
    int i = 0;
    for (const auto& f : RecordType().fields) {
        // Raised before use, so the numbers start at 1 and differ from field to field: the twelfth
        // field gets 112 if it is an integer, 12.25 if it is a float, "weapon 12" if it is a
        // string.
        ++i;
        // The kind of the field is taken from the JSON type of its current value, and the order of
        // the choices matters. The mission type is written as a name but set here by number, so it
        // must be caught before the general string case. The fraction 0.25 is exact in binary, so
        // a float field comes back equal after being stored.
        engine::Json v = Fields(p)[f.name];
        engine::Json next = v.is_boolean()                             ? engine::Json(!v.get<bool>())
                            : v.is_string() && f.name == "missionType" ? engine::Json(9)
                            : v.is_string()         ? engine::Json("weapon " + std::to_string(i))
                            : v.is_number_integer() ? engine::Json(100 + i)
                                                    : engine::Json(i + 0.25);
        f.read(&p, next, io);
    }
}

// Gives the raw stored text undecoded, so tests can compare two saves character by character.
std::string Stored(engine::Engine& e) {
    return e.preferences().GetString(Vornel::PlayerDataInstaller::saveKey);
}

}  // namespace

TEST_F(FrameworkTest, WithNothingStoredTheRecordHasItsConstructionDefaults) {
    Load("records");
    Frames(1);
    // Pins the number of fields, so adding or removing one fails here until the expected defaults
    // below have been looked at again.
    ASSERT_EQ(RecordType().fields.size(), 39u);
    engine::Json fields = Fields(*Boot().PlayerData());
    for (auto& [name, value] : fields.items()) {
        if (name == "damageCoeff" || name == "healthCoeff") {
            EXPECT_EQ(value, 1) << name;
        } else if (name == "missionType") {
            EXPECT_EQ(value, "kill3skeletons");
        } else {
            // JSON values of different kinds compare unequal, so the three alternatives cover
            // number, boolean and string fields in turn. A float 0.0 still equals the integer 0.
            EXPECT_TRUE(value == 0 || value == false || value == "") << name << " = " << value;
        }
    }
}

TEST_F(FrameworkTest, EveryFieldSurvivesASceneRestartAndAProcessRestart) {
    Load("records");
    Frames(1);
    FillEveryField(*Boot().PlayerData());
    // Taken before the restart, as the expected value for both comparisons below. The record is
    // fetched through Boot() each time because the reload replaces the bootstrap.
    const engine::Json written = Fields(*Boot().PlayerData());
    // Shows that the number 9 given by FillEveryField was taken as a mission and is written back
    // by its name.
    ASSERT_EQ(written["missionType"], "buyWeapon");
    Boot().GameRestart(0);
    // The first frame ends with the reload; the second lets the new bootstrap start up and read
    // the record.
    Frames(2);
    EXPECT_EQ(Fields(*Boot().PlayerData()), written);

    // The test never calls SaveGame: what the new process reads was stored by the restart above.
    RestartProcess();
    Load("records");
    Frames(1);
    EXPECT_EQ(Fields(*Boot().PlayerData()), written);
}

TEST_F(FrameworkTest, RestartEndsTheGameThenSavesThenReloadsWithAFreshGameData) {
    Load("records");
    Frames(1);
    // After the reload this pointer serves only for comparing addresses; it must not be followed
    // any more.
    Vornel::Bootstrap* old = &Boot();
    old->PlayerData()->money = 12.5f;
    // A health other than zero, so the zero expected after the reload proves that GameData was
    // made anew, while the money set above must come back from the store.
    old->GameData()->vitals.Restore(7);
    old->EventSave += [] { Calls().Add("saved"); };
    // Subscribed on the engine, not on the bootstrap, because the engine lives through the reload
    // and can still report it.
    engine->SceneLoaded += [] { Calls().Add("reloaded"); };
    Calls().Clear();
    old->GameRestart(0);
    Frames(1);  // the scene is loaded again at the end of this frame
    // Other calls may be logged between the save and the reload, so only the first two lines and
    // the last are fixed.
    ASSERT_GE(Calls().lines.size(), 3u);
    EXPECT_EQ(Calls().lines[0], "sys.OnGameEnd");
    EXPECT_EQ(Calls().lines[1], "saved");
    EXPECT_EQ(Calls().lines.back(), "reloaded");
    Frames(1);
    ASSERT_NE(Vornel::Bootstrap::Instance(), nullptr);
    EXPECT_NE(Vornel::Bootstrap::Instance(), old);
    EXPECT_EQ(Boot().GameData()->playerHealth(), 0);
    EXPECT_EQ(Boot().PlayerData()->money, 12.5f);
}

TEST_F(FrameworkTest, SavingAnUnchangedRecordStoresTheSameText) {
    Load("records");
    Frames(1);
    Boot().PlayerData()->weapon = "axe";
    Boot().SaveGame();
    std::string first = Stored(*engine);
    Boot().SaveGame();
    EXPECT_EQ(Stored(*engine), first);
    // Changing one field must change the text. Without this check, a SaveGame that stored nothing
    // would pass the comparison above.
    Boot().PlayerData()->kills = 1;
    Boot().SaveGame();
    EXPECT_NE(Stored(*engine), first);
}

TEST(PlayerDataMoney, RefusesWhatWouldGoBelowZeroAndCountsOnlyEarnings) {
    struct Case {
        float money, value;
        bool accepted;
        float moneyAfter, totalAfter;
    };
    // Columns are the money before, the amount, whether it is accepted, then money and total
    // after. The total starts at 3, so earning 10 on 5 gives 15 and 13, while taking 10 from 5
    // would give -5 and is refused.
    const Case cases[] = {
        {5, -10, false, 5, 3},                      // not enough: nothing changes
        {5, 10, true, 15, 13},                      // earning raises both
        {15, -10, true, 5, 3},                      // spending lowers money only
        {5, -5, true, 0, 3},                        // down to exactly zero is allowed
        {0.1f, 0.2f, true, 0.1f + 0.2f, 3 + 0.2f},  // never rounded
    };
    for (const Case& c : cases) {
        PlayerData p;
        p.money = c.money;
        p.moneyTotal = 3;
        EXPECT_EQ(p.Money(c.value), c.accepted) << c.money << " + " << c.value;
        // Compared exactly on purpose: the expected values of the last case are the same float
        // sums, so rounding of any kind would show.
        EXPECT_EQ(p.money, c.moneyAfter);
        EXPECT_EQ(p.moneyTotal, c.totalAfter);
    }
}

TEST_F(FrameworkTest, ADamagedStoredRecordIsKeptAsideAndTheGameStartsFresh) {
    PlayerData sample;
    sample.money = 50;
    std::string cut = engine::EncodeRecord(sample);
    // Keeps about half the text, rounded down to a multiple of 4: a length of 100 gives 50, then
    // 12 groups, then 48. Whole Base64 groups remain, so the record is what is cut short, not the
    // encoding.
    cut.resize(cut.size() / 2 / 4 * 4);
    // The second is kept beside the first, not over it.
    const std::pair<std::string, const char*> damages[] = {{"@@ not a record @@", "saveKey.corrupt"},
                                                           {cut, "saveKey.corrupt.2"}};
    for (const auto& [damaged, aside] : damages) {
        SCOPED_TRACE(damaged);
        // The process restarts but the store stays, so the copy set aside in the first pass is
        // still there in the second, which must use the next key.
        RestartProcess();
        // Has to be stored before Load, because the start-up is what reads the record.
        engine->preferences().SetString("saveKey", damaged);
        testing_support::LogCapture log;
        Load("records");
        Frames(1);
        EXPECT_TRUE(Boot().startupError().empty());
        // The cut text came from a record with 50 money, so 0 here shows that no half-read values
        // leak into the fresh record.
        EXPECT_EQ(Boot().PlayerData()->money, 0);
        EXPECT_EQ(Boot().PlayerData()->damageCoeff, 1);
        EXPECT_EQ(engine->preferences().GetString(aside), damaged);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("\"saveKey\""), std::string::npos) << log.errors[0];

        // After a refused record, saving must work again and replace the damaged text with one
        // that decodes.
        Boot().PlayerData()->money = 3;
        Boot().SaveGame();
        PlayerData back;
        std::string reason;
        EXPECT_TRUE(engine::DecodeRecord(Stored(*engine), back, reason)) << reason;
        EXPECT_EQ(back.money, 3);
    }
}

namespace {

// The stored bytes of `p` without their Base64, checksum included.
std::string Bytes(const PlayerData& p) {
    return *engine::Base64Decode(engine::EncodeRecord(p));
}

// Base64 of `bytes` with the checksum written again over the first size - 4 bytes, as a build
// that stored these values would have written them.
std::string Resummed(std::string bytes) {
    // The last four bytes are the old checksum. They go first, so the new sum covers the record
    // alone.
    bytes.resize(bytes.size() - 4);
    std::uint32_t sum = engine::RecordChecksum(bytes);
    // Appended lowest byte first: a sum of 0x11223344 is added as 44 33 22 11.
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((sum >> (8 * i)) & 0xff);
    return engine::Base64Encode(bytes);
}

// A record as a few minutes of play leave it.
const PlayerData& Sample() {
    static PlayerData p;
    p.money = 183.5f;
    p.kills = 18;
    p.weapon = "Rusty Sword";
    p.FirstLaunch = p.SoundOn = true;
    p.playerLevel = 3;
    p.missionType = Vornel::MissionType::killBoss;
    return p;
}

// Reads "saveKey" from a store of its own; true when it was refused and kept aside unchanged.
struct Store {
    // Declared before the preferences, so the directory exists when they open in it and is removed
    // only after they are destroyed.
    testing_support::TempDataDir dir;
    engine::Preferences prefs{dir.path()};

    engine::RecordRead Read(PlayerData& out) { return engine::ReadRecord(prefs, "saveKey", out); }
};

}  // namespace

TEST(PlayerRecordStore, ARecordWrittenBeforeTheChecksumStillLoadsAndIsRewrittenWithIt) {
    // Written by the build that stored records without a checksum, after a minute of autoplay.
    const std::string v1 =
        "AQEAAAAAAAAAAQAAAAAAAAAAAAAAgD8AAIA/AADwQUF5N0MAAAAAAAAAAAAAsECYdjhDAAAAAAAAAAAAAAAACwAAAAAAAABSdXN0"
        "eSBTd29yZAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAABAQEBAAAAAAAAAAASAAAAAujFQgAAAAA=";
    Store s;
    s.prefs.SetString("saveKey", v1);
    PlayerData p;
    ASSERT_EQ(s.Read(p), engine::RecordRead::Loaded);
    EXPECT_EQ(p.weapon, "Rusty Sword");
    EXPECT_EQ(p.kills, 18);
    EXPECT_EQ(p.maxHealth, 30);
    EXPECT_TRUE(p.FirstLaunch && p.Ads && p.MusicOn);
    EXPECT_NEAR(p.money, 183.47f, 0.01f);

    std::string now = engine::EncodeRecord(p);
    // Compared as decoded bytes, because Base64 text grows in steps of four characters and would
    // not show a difference of exactly four bytes.
    EXPECT_EQ(engine::Base64Decode(now)->size(), engine::Base64Decode(v1)->size() + 4);  // the checksum
    PlayerData back;
    std::string reason;
    ASSERT_TRUE(engine::DecodeRecord(now, back, reason)) << reason;
    // The old record must also come through the rewrite in the new form with all its fields
    // unchanged.
    EXPECT_EQ(Fields(back), Fields(p));
}

TEST(PlayerRecordStore, ARecordDamagedInAnyOneByteIsDetectedKeptAsideAndReported) {
    // The loop covers the whole record, including its leading bytes and the checksum itself.
    const std::string good = Bytes(Sample());
    Store s;
    for (size_t i = 0; i < good.size(); ++i) {
        // The lowest bit, the highest bit and all eight. No mask is zero, so the byte always
        // changes: 0x41 becomes 0x40, 0xC1 or 0xBE.
        for (int flip : {0x01, 0x80, 0xff}) {
            std::string bad = good;
            bad[i] = static_cast<char>(bad[i] ^ flip);
            // Encoded again after the damage, so the text is valid Base64 and the fault can only
            // be found in the record bytes.
            std::string text = engine::Base64Encode(bad);
            s.prefs.SetString("saveKey", text);
            // Clears the copy of the round before, so that each refused text is expected under the
            // first key and not under a numbered one.
            s.prefs.DeleteKey("saveKey.corrupt");
            testing_support::LogCapture log;
            PlayerData p;
            // This includes the version byte: a damaged version must count as unreadable and not
            // pass for a record of a newer build.
            ASSERT_EQ(s.Read(p), engine::RecordRead::Unreadable) << "byte " << i << " ^ " << flip;
            EXPECT_EQ(s.prefs.GetString("saveKey.corrupt"), text) << "byte " << i;
            ASSERT_EQ(log.errors.size(), 1u) << "byte " << i;
            EXPECT_NE(log.errors[0].find("\"saveKey\""), std::string::npos);
        }
    }
    // One changed character of the text, as an editor would leave it.
    const std::string text = engine::Base64Encode(good);
    for (size_t i = 0; i < text.size(); ++i) {
        std::string bad = text;
        // Always a different character: A turns into B and everything else, padding included, into
        // A.
        bad[i] = bad[i] == 'A' ? 'B' : 'A';
        PlayerData p;
        std::string reason;
        EXPECT_FALSE(engine::DecodeRecord(bad, p, reason)) << "character " << i;
    }
}

TEST(PlayerRecordStore, ValuesNoPlayCanReachAreRefusedEvenWithARightChecksum) {
    // Makes a fresh copy of the sample by encoding and decoding it, applies one change and encodes
    // the result. The checksum is therefore right for the bad value, and only the check of the
    // value itself can refuse it.
    auto with = [](auto change) {
        PlayerData p;
        std::string unused;
        engine::DecodeRecord(engine::EncodeRecord(Sample()), p, unused);
        change(p);
        return engine::EncodeRecord(p);
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::string boolSeven = Bytes(Sample());
    // A stored bool is 0 or 1, so 7 must be refused. It is written into the bytes because a C++
    // bool cannot be given that value by assignment.
    boolSeven[9] = 7;  // Ads: after the byte order, the version and SessionCounter
    std::string junk = Bytes(Sample());
    // Put in front of the last four bytes, so Resummed drops the old checksum and not the junk,
    // and the new sum covers the junk too.
    junk.insert(junk.size() - 4, "junk");
    const std::pair<std::string, const char*> cases[] = {
        {with([&](PlayerData& p) { p.money = nan; }), "money"},
        {with([&](PlayerData& p) { p.exp = inf; }), "exp"},
        {with([&](PlayerData& p) { p.money = -1; }), "money"},
        // Finite but past any play: sums and level-ups over them stop meaning anything.
        {with([&](PlayerData& p) { p.money = 3e38f; }), "money"},
        {with([&](PlayerData& p) { p.exp = 1e30f; }), "exp"},
        {with([&](PlayerData& p) { p.moneyTotal = 2e24f; }), "moneyTotal"},
        {with([&](PlayerData& p) { p.damageCoeff = -inf; }), "damageCoeff"},
        {with([&](PlayerData& p) { p.playerLevel = std::numeric_limits<int>::max(); }), "playerLevel"},
        {with([&](PlayerData& p) { p.swordsLevel = -1; }), "swordsLevel"},
        {with([&](PlayerData& p) { p.kills = -5; }), "kills"},
        {with([&](PlayerData& p) { p.missionType = static_cast<Vornel::MissionType>(99); }), "missionType"},
        {with([&](PlayerData& p) {
             // The first number past the last mission, where a bound that is off by one would let
             // it through; the 99 above would not show that.
             p.missionType = static_cast<Vornel::MissionType>(static_cast<int>(Vornel::kLastMissionType) + 1);
         }),
         "missionType"},
        {with([&](PlayerData& p) { p.weapon = "Rusty \xff\xfe"; }), "UTF-8"},
        {with([&](PlayerData& p) { p.weapon = "\xed\xa0\x80"; }), "UTF-8"},  // a surrogate
        {Resummed(boolSeven), "bool"},
        {Resummed(junk), "bytes follow"},
        {std::string(2 << 20, 'A'), "more than any record"},
        {std::string(4096, 'A'), "cannot be read"},
    };
    for (const auto& [text, why] : cases) {
        PlayerData p;
        std::string reason;
        EXPECT_FALSE(engine::DecodeRecord(text, p, reason)) << why;
        // The reason has to name the expected cause, so a record refused by some other check does
        // not pass.
        EXPECT_NE(reason.find(why), std::string::npos) << reason;
    }
}

TEST(PlayerRecordStore, AValueOfAnotherKindIsKeptAsideAsItIsStored) {
    Store s;
    sqlite3* db = nullptr;
    ASSERT_TRUE(s.prefs.IsOpen());
    // A second connection to the same file, used to store values of other SQLite types and to read
    // back the type along with the bytes.
    ASSERT_EQ(sqlite3_open(s.prefs.file().c_str(), &db), SQLITE_OK);
    // Joins type and content, so a copy converted to text would not match: the blob gives
    // "blob:00FF10". A stored NULL gives "null:", while a missing row gives an empty string, so a
    // lost value can be told from a kept NULL.
    auto typeAndHex = [&](const char* key) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT typeof(value) || ':' || hex(value) FROM prefs WHERE key = ?1", -1, &st,
                           nullptr);
        // SQLITE_STATIC makes SQLite use the key without copying it, so it must stay valid until
        // the statement is finalized; the literals passed below do.
        sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
        // Copied into a string before the statement is finalized, since the column text is gone
        // after that.
        std::string out = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
        sqlite3_finalize(st);
        return out;
    };
    const char* stores[] = {
        "INSERT OR REPLACE INTO prefs VALUES ('saveKey', x'00ff10')",
        "INSERT OR REPLACE INTO prefs VALUES ('saveKey', 123456789012)",
        "INSERT OR REPLACE INTO prefs VALUES ('saveKey', 2.5)",
        "INSERT OR REPLACE INTO prefs VALUES ('saveKey', NULL)",
    };
    for (const char* sql : stores) {
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        s.prefs.DeleteKey("saveKey.corrupt");
        // Read before the record is, so the comparison uses the value as it was first stored.
        std::string stored = typeAndHex("saveKey");
        PlayerData p;
        EXPECT_EQ(s.Read(p), engine::RecordRead::Unreadable) << sql;
        EXPECT_EQ(typeAndHex("saveKey.corrupt"), stored) << sql;
    }
    // Closed before the Store goes out of scope and its directory is removed.
    sqlite3_close(db);
}

TEST(PlayerRecordStore, SeveralRefusedRecordsAreKeptTheOldestDroppedFirst) {
    Store s;
    // Three more than are kept, so records 1 to 3 must have been dropped.
    const int n = engine::kKeptGenerations + 3;
    for (int i = 1; i <= n; ++i) {
        s.prefs.SetString("saveKey", "damaged " + std::to_string(i));
        PlayerData p;
        ASSERT_EQ(s.Read(p), engine::RecordRead::Unreadable);
    }
    for (int g = 1; g <= engine::kKeptGenerations; ++g) {
        // The first generation has no number in its key, the second ends in ".2". The oldest kept
        // comes first: generation 1 holds "damaged 4" and each later one the next number.
        std::string key = "saveKey.corrupt" + (g == 1 ? std::string() : "." + std::to_string(g));
        EXPECT_EQ(s.prefs.GetString(key), "damaged " + std::to_string(n - engine::kKeptGenerations + g)) << key;
    }
}

TEST_F(FrameworkTest, ARecordOfANewerBuildStopsTheStartAndIsNeverOverwritten) {
    std::string newer = Bytes(Sample());
    newer[1] = static_cast<char>(newer[1] + 1);  // the record version
    // With the checksum right again, the raised version is the only thing left to object to.
    const std::string text = Resummed(newer);
    engine->preferences().SetString("saveKey", text);
    testing_support::LogCapture log;
    Load("records");
    Frames(1);
    EXPECT_NE(Boot().startupError().find("newer build"), std::string::npos) << Boot().startupError();
    // Even an explicit save after the stopped start must leave the newer text as it is. It is not
    // moved aside either, so the newer build still finds it under its own key.
    Boot().SaveGame();
    EXPECT_EQ(Stored(*engine), text);
    EXPECT_FALSE(engine->preferences().HasKey("saveKey.corrupt"));
}

TEST_F(FrameworkTest, ASecondGameOnTheSameStoreStopsItsStart) {
    // Opened on the fixture's directory before the scene loads and held to the end of the test, so
    // the start-up meets a store already in use.
    engine::Preferences first(dataDir.path());
    ASSERT_TRUE(first.IsOpen());
    Load("records");
    Frames(1);
    EXPECT_NE(Boot().startupError().find("already running"), std::string::npos) << Boot().startupError();
}
