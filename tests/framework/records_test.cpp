// The player record through the real preference store: defaults, every field across a restart of
// the scene and of the process, stable stored text, the Money rule and a damaged stored value.
#include "engine/storage/preferences.h"
#include "engine/storage/stored_record.h"
#include "framework/player_data_installer.h"
#include "framework_fixture.h"

#include <gmock/gmock.h>

using namespace fw_test;
using Vornel::PlayerData;

namespace {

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
        ++i;
        engine::Json v = Fields(p)[f.name];
        engine::Json next = v.is_boolean()                             ? engine::Json(!v.get<bool>())
                            : v.is_string() && f.name == "missionType" ? engine::Json(9)
                            : v.is_string()         ? engine::Json("weapon " + std::to_string(i))
                            : v.is_number_integer() ? engine::Json(100 + i)
                                                    : engine::Json(i + 0.25);
        f.read(&p, next, io);
    }
}

std::string Stored(engine::Engine& e) {
    return e.preferences().GetString(Vornel::PlayerDataInstaller::saveKey);
}

}  // namespace

TEST_F(FrameworkTest, WithNothingStoredTheRecordHasItsConstructionDefaults) {
    Load("records");
    Frames(1);
    ASSERT_EQ(RecordType().fields.size(), 39u);
    engine::Json fields = Fields(*Boot().PlayerData());
    for (auto& [name, value] : fields.items()) {
        if (name == "damageCoeff" || name == "healthCoeff") {
            EXPECT_EQ(value, 1) << name;
        } else if (name == "missionType") {
            EXPECT_EQ(value, "kill3skeletons");
        } else {
            EXPECT_TRUE(value == 0 || value == false || value == "") << name << " = " << value;
        }
    }
}

TEST_F(FrameworkTest, EveryFieldSurvivesASceneRestartAndAProcessRestart) {
    Load("records");
    Frames(1);
    FillEveryField(*Boot().PlayerData());
    const engine::Json written = Fields(*Boot().PlayerData());
    ASSERT_EQ(written["missionType"], "buyWeapon");
    Boot().GameRestart(0);
    Frames(2);
    EXPECT_EQ(Fields(*Boot().PlayerData()), written);

    RestartProcess();
    Load("records");
    Frames(1);
    EXPECT_EQ(Fields(*Boot().PlayerData()), written);
}

TEST_F(FrameworkTest, RestartEndsTheGameThenSavesThenReloadsWithAFreshGameData) {
    Load("records");
    Frames(1);
    Vornel::Bootstrap* old = &Boot();
    old->PlayerData()->money = 12.5f;
    old->GameData()->playerHealth = 7;
    old->EventSave += [] { Calls().Add("saved"); };
    engine->SceneLoaded += [] { Calls().Add("reloaded"); };
    Calls().Clear();
    old->GameRestart(0);
    Frames(1);  // the scene is loaded again at the end of this frame
    ASSERT_GE(Calls().lines.size(), 3u);
    EXPECT_EQ(Calls().lines[0], "sys.OnGameEnd");
    EXPECT_EQ(Calls().lines[1], "saved");
    EXPECT_EQ(Calls().lines.back(), "reloaded");
    Frames(1);
    ASSERT_NE(Vornel::Bootstrap::Instance(), nullptr);
    EXPECT_NE(Vornel::Bootstrap::Instance(), old);
    EXPECT_EQ(Boot().GameData()->playerHealth, 0);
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
        EXPECT_EQ(p.money, c.moneyAfter);
        EXPECT_EQ(p.moneyTotal, c.totalAfter);
    }
}

TEST_F(FrameworkTest, ADamagedStoredRecordIsKeptAsideAndTheGameStartsFresh) {
    PlayerData sample;
    sample.money = 50;
    std::string cut = engine::EncodeRecord(sample);
    cut.resize(cut.size() / 2 / 4 * 4);
    for (const std::string& damaged : {std::string("@@ not a record @@"), cut}) {
        SCOPED_TRACE(damaged);
        RestartProcess();
        engine->preferences().SetString("saveKey", damaged);
        testing_support::LogCapture log;
        Load("records");
        Frames(1);
        EXPECT_TRUE(Boot().startupError().empty());
        EXPECT_EQ(Boot().PlayerData()->money, 0);
        EXPECT_EQ(Boot().PlayerData()->damageCoeff, 1);
        EXPECT_EQ(engine->preferences().GetString("saveKey.corrupt"), damaged);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("\"saveKey\""), std::string::npos) << log.errors[0];

        Boot().PlayerData()->money = 3;
        Boot().SaveGame();
        PlayerData back;
        std::string reason;
        EXPECT_TRUE(engine::DecodeRecord(Stored(*engine), back, reason)) << reason;
        EXPECT_EQ(back.money, 3);
    }
}
