// Construction defaults of the configuration assets, the shipped default files and partial authoring.
#include "framework/configs.h"
#include "engine/core/engine.h"
#include "engine/scene/asset_store.h"
#include "engine/test_support.h"
#include "framework/game_config.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

using namespace Vornel;

namespace {

// Replaces each set reference with the same word, so two assets compare by whether a reference is
// set and not by which object it points to.
struct NoRefs final : engine::FieldWriter {
    engine::Json WriteRef(engine::Object* target) override { return target ? "ref" : nullptr; }
};

// Turns an asset into JSON keyed by field name, which lets whole assets be compared with one
// equality check. Fields without a write function are left out.
engine::Json Fields(const engine::Object& asset) {
    NoRefs w;
    engine::Json j = engine::Json::object();
    asset.Type()->ForEachField([&](const engine::TypeInfo& declaring, const engine::FieldInfo& f) {
        // The accessor expects a pointer to the type that declares the field, which for an
        // inherited field is a base of the asset. The const_cast only satisfies fromObject; the
        // asset is read, not changed.
        if (f.write) j[f.name] = f.write(declaring.fromObject(const_cast<engine::Object*>(&asset)), w);
    });
    return j;
}

}  // namespace

TEST(ConfigAssets, ConstructionDefaultsThatAreEasyToGetWrong) {
    AbilitiesConfig abilities;
    EXPECT_EQ(abilities.slowAuraRadiusMax, 10000);
    EXPECT_FLOAT_EQ(abilities.dodgeCooldownPerLevel, -0.02f);
    WeaponConfig weapon;
    EXPECT_FLOAT_EQ(weapon.AttackRateMulty, 0.1f);
    DifficultyConfig difficulty;
    engine::Json fields = Fields(difficulty);
    // The loop alone would pass on an empty object, so the size check after it is needed too.
    for (auto& [name, value] : fields.items()) EXPECT_EQ(value, 10) << name;
    EXPECT_EQ(fields.size(), 10u);
    EXPECT_FLOAT_EQ(ABConfig().enemiesAttackRangeCoeff, 1.5f);
    EXPECT_EQ(GameConfig().floatingTextsCountLimit, 50);
}

// Registering a new field or dropping one means changing the count here.
TEST(ConfigAssets, FieldCountsMatchTheAuthoredForm) {
    const std::pair<const char*, size_t> counts[] = {
        {"ABConfig", 7},          {"AbilitiesConfig", 57}, {"ParamsConfig", 14}, {"ExperienceConfig", 3},
        {"DifficultyConfig", 10}, {"EnemyConfig", 9},      {"WeaponConfig", 8},  {"GameConfig", 14},
    };
    for (const auto& [name, n] : counts) {
        const engine::TypeInfo* t = engine::TypeRegistry::Find(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_TRUE(t->isAsset);
        EXPECT_EQ(t->fields.size(), n) << name;
    }
}

// Ties each shipped file to the values in code: changing a default in only one of the two places
// fails here, with the file's name in the message.
TEST(ConfigAssets, ShippedDefaultFilesHoldTheConstructionDefaults) {
    engine::EngineSettings s;
    s.assetsRoot = SOULGATE_ASSETS;
    engine::Engine engine(s);
    const char* files[] = {"game_config",       "ab_config",         "abilities_config", "params_config",
                           "experience_config", "difficulty_config", "enemy_config",     "weapon_config"};
    for (const char* file : files) {
        std::string error;
        engine::Asset* loaded = engine.assets().LoadAsset(std::string("configs/") + file, error);
        ASSERT_NE(loaded, nullptr) << error;
        std::unique_ptr<engine::Object> fresh = loaded->Type()->factory();
        EXPECT_EQ(Fields(*loaded), Fields(*fresh)) << file;
    }
}

TEST(ConfigAssets, AnAuthoredFileOverridesOnlyTheFieldsItLists) {
    engine::EngineSettings s = testing_support::FixtureSettings();
    s.assetsRoot = std::string(SOULGATE_FIXTURES) + "/framework";
    engine::Engine engine(s);
    std::string error;
    auto* ab = engine.assets().Load<ABConfig>("configs/ab_config_b", error);
    ASSERT_NE(ab, nullptr) << error;
    // Starting from the full set of defaults means that a change to a field other than moneyCoeff
    // also breaks the equality.
    engine::Json expected = Fields(ABConfig());
    expected["moneyCoeff"] = 3;
    EXPECT_EQ(Fields(*ab), expected);
}
