/*
 * Checks how ReadPhysicsSettings turns a JSON document into PhysicsSettings and how
 * PhysicsWorld::Install brings them into an engine. Good documents are checked by asking the
 * settings about layers and pairs, broken ones by comparing the whole error text. Both entry
 * points report failure through their result and an error string, which names the file and, for a
 * bad document, the field.
 */
#include "engine/physics/physics_settings.h"
#include "engine/physics/physics_world.h"
#include "engine/test_support.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(PhysicsSettingsTest, ReadsLayersAndASymmetricMatrix) {
    Json doc = Json::parse(R"({
        "gravity": [0, -20, 0],
        "layers": {"Default": 0, "Hero": 3, "Rock": 9},
        "collisions": {"Hero": ["Rock", "Hero"]},
        "gridCellSize": 8
    })");
    PhysicsSettings s;
    std::string error;
    ASSERT_TRUE(ReadPhysicsSettings(doc, "physics.json", s, error)) << error;
    EXPECT_EQ(s.gravity, Vector3(0, -20, 0));
    EXPECT_EQ(s.NameToLayer("Rock"), 9);
    EXPECT_TRUE(s.Collides(9, 3)) << "listed once, touches both ways";
    EXPECT_TRUE(s.Collides(3, 3));
    EXPECT_FALSE(s.Collides(0, 3)) << "unlisted pairs pass through";
    // Layer 40 is outside the range 0 to 31, and the answer is a plain false.
    EXPECT_FALSE(s.Collides(3, 40));
    EXPECT_EQ(s.gridCellSize, 8.0f);
}

TEST(PhysicsSettingsTest, WithoutAFileEverythingTouches) {
    PhysicsSettings s;
    // Default settings let even the first and last layers touch, whereas a document with a
    // `collisions` table admits only the listed pairs.
    EXPECT_TRUE(s.Collides(0, 31));
    EXPECT_EQ(s.NameToLayer("Default"), 0);
}

struct BrokenCase {
    const char* doc;
    const char* message;
};

class BrokenSettingsTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSettingsTest, NamesTheFileAndField) {
    PhysicsSettings s;
    // A marker value that no broken document contains, so a failed read that still wrote this
    // field would show up below.
    s.gridCellSize = 3;
    std::string error;
    EXPECT_FALSE(ReadPhysicsSettings(Json::parse(GetParam().doc), "configs/physics.json", s, error));
    EXPECT_EQ(error, GetParam().message);
    EXPECT_EQ(s.gridCellSize, 3.0f) << "left as it was";
}

// Each message is matched in full, so rewording an error means changing its row. Layer 32 is the
// first number past the valid range. In the duplicate case Hero is blamed because it is written
// second; visiting the names alphabetically would blame Player instead.
INSTANTIATE_TEST_SUITE_P(
    Docs, BrokenSettingsTest,
    ::testing::Values(
        BrokenCase{R"({"gravity": [0, -9.81]})", "configs/physics.json: field 'gravity': expected an array of 3 numbers"},
        BrokenCase{R"({"layers": {"Player": 32}})",
                   "configs/physics.json: field 'layers.Player': expected a layer number from 0 to 31"},
        BrokenCase{R"({"layers": {"Player": 1, "Hero": 1}})",
                   "configs/physics.json: field 'layers.Hero': layer 1 is already named \"Player\""},
        BrokenCase{R"({"collisions": {"Player": ["Default"]}})",
                   "configs/physics.json: field 'collisions.Player': unknown layer \"Player\""},
        BrokenCase{R"({"layers": {"Default": 0}, "collisions": {"Default": ["Enemy"]}})",
                   "configs/physics.json: field 'collisions.Default': unknown layer \"Enemy\""},
        BrokenCase{R"({"gridCellSize": 0})", "configs/physics.json: field 'gridCellSize': expected a positive number"},
        BrokenCase{R"({"gravty": [0, -9.81, 0]})",
                   "configs/physics.json: field 'gravty': unknown field of the physics settings"}));

TEST(PhysicsInstallTest, ShippedSettingsLoadAndAMissingFileIsAnError) {
    {
        // The block destroys this engine before the bare one is built, so `world` must not be used
        // after it.
        EngineSettings es;
        es.assetsRoot = SOULGATE_ASSETS;
        Engine engine(es);
        std::string error;
        PhysicsWorld* world = PhysicsWorld::Install(engine, error);
        ASSERT_NE(world, nullptr) << error;
        EXPECT_EQ(engine.GetModule<PhysicsWorld>(), world);
        // Layer 2 and the gravity below come from the shipped configs/physics.json, so changing
        // them there breaks this test.
        EXPECT_EQ(world->settings().NameToLayer("Enemy"), 2);
        EXPECT_FLOAT_EQ(world->gravity.y, -9.81f);
    }
    // The fixture assets are expected to have no physics settings, which makes Install return null
    // and name the path it wanted.
    Engine bare{testing_support::FixtureSettings()};
    std::string error;
    EXPECT_EQ(PhysicsWorld::Install(bare, error), nullptr);
    EXPECT_NE(error.find("configs/physics.json"), std::string::npos) << error;
}

}  // namespace
