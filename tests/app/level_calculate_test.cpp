// The level-calculate command: the shipped scene is up to date, what it writes into a level of
// placed templates, and the templates it refuses.
#include "app/level_calculate.h"
#include "engine/core/engine.h"
#include "engine/scene/asset_store.h"
#include "engine/storage/storage_support.h"
#include "level/enemy_angry_component.h"
#include "level/enemy_component.h"
#include "level/gates_component.h"
#include "level/level_component.h"
#include "level/location_component.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using engine::Json;

const std::filesystem::path kFixtures = std::filesystem::path(SOULGATE_FIXTURES) / "game";

Json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str(), nullptr, false, true);
}

// The owned fields of every level component as a built scene holds them, written as the command
// writes them: comparing the loaded scene with itself after Calculate finds a stale file.
std::vector<std::string> Links(engine::Engine& engine) {
    std::vector<std::string> out;
    auto name = [](const engine::Component* c) { return c ? c->gameObject().name : std::string("-"); };
    for (auto* e : engine.FindObjectsOfType<Vornel::EnemyComponent>(true)) {
        std::string line = e->gameObject().name + " in " + name(e->location.Get()) + " with";
        for (const auto& g : e->angrier->group) line += " " + name(g.Get());
        out.push_back(line);
    }
    for (auto* l : engine.FindObjectsOfType<Vornel::LocationComponent>(true)) {
        std::string line = l->gameObject().name + " boss " + name(l->boss.Get()) + " has";
        for (const auto& e : l->enemies) line += " " + name(e.Get());
        for (const auto& g : l->gates) line += " gate " + name(g.Get());
        out.push_back(line);
    }
    return out;
}

TEST(LevelCalculate, TheShippedSceneIsWhatTheCommandWouldWrite) {
    const std::filesystem::path assets = SOULGATE_ASSETS;
    app::LevelCalculation calc;
    std::string error;
    ASSERT_TRUE(app::CalculateScene(assets, assets / "scenes/game.scene.json", calc, error)) << error;
    EXPECT_TRUE(calc.problems.empty()) << calc.problems.front();
    EXPECT_EQ(calc.scene, ReadJson(assets / "scenes/game.scene.json"))
        << "run: soulgate level-calculate assets/scenes/game.scene.json";

    // And what the file holds reads back as the layout: the loaded links are the calculated ones.
    engine::EngineSettings settings;
    settings.assetsRoot = assets;
    engine::Engine engine(settings);
    ASSERT_TRUE(engine.LoadSceneNow("scenes/game.scene.json", error)) << error;
    std::vector<std::string> loaded = Links(engine);
    engine.FindObjectOfType<Vornel::LevelComponent>()->Calculate();
    EXPECT_EQ(loaded, Links(engine));
}

class LevelCalculateTool : public ::testing::Test {
protected:
    Json Calculated(const std::string& scene, std::string* failure = nullptr) {
        app::LevelCalculation calc;
        std::string error;
        bool ok = app::CalculateScene(kFixtures, kFixtures / "scenes" / scene, calc, error);
        if (failure) {
            EXPECT_FALSE(ok);
            *failure = error;
        } else {
            EXPECT_TRUE(ok) << error;
        }
        return calc.scene;
    }
    static Json& Child(Json& doc, const std::string& name) {
        for (Json& c : doc["objects"][1]["children"])
            if (c.value("name", std::string()) == name || c.value("id", std::string()) == name) return c;
        throw std::runtime_error("no child " + name);
    }
};

TEST_F(LevelCalculateTool, WritesOnlyTheLayoutsFieldsAndInstancesAsOverrides) {
    Json out = Calculated("layout_tool.scene.json");
    Json& level = out["objects"][1];
    EXPECT_EQ(level["components"][0]["allEnemies"],
              Json::parse(R"([{"ref": "solo"}, {"ref": "enemy"}, {"ref": "pack/a"}, {"ref": "pack/b"}, {"ref": "plain"}])"));
    EXPECT_EQ(level["components"][0]["locations"], Json::parse(R"([{"ref": "zone"}])"));
    EXPECT_FALSE(level["components"][0].contains("allGates")) << "an empty list is the default, left out";

    // Anonymous objects that are referred to get ids from their names.
    Json& zone = Child(out, "Zone");
    EXPECT_EQ(zone["id"], "zone");
    EXPECT_EQ(Child(out, "enemy")["instance"], "templates/tool_enemy");
    // The relay is the first of its kind on the zone, so the id alone names it.
    EXPECT_EQ(zone["components"][0]["toucher"], Json::parse(R"({"ref": "zone"})"));
    EXPECT_EQ(zone["components"][0]["teleport"], Json::parse(R"({"ref": "way_home"})"));
    EXPECT_EQ(zone["children"][0]["components"][0]["loc"], Json::parse(R"({"ref": "zone"})"));

    // An instance carries overrides of the owned fields only, by child path for nested ones.
    EXPECT_EQ(Child(out, "solo")["overrides"], Json::parse(R"({"": {
        "EnemyComponent": {"location": {"ref": "zone"}},
        "EnemyAngryComponent": {"group": [{"ref": "solo"}, {"ref": "pack/a"}, {"ref": "pack/b"}]}}})"));
    EXPECT_EQ(Child(out, "pack")["overrides"]["B"]["EnemyComponent"], Json::parse(R"({"location": {"ref": "zone"}})"));
    // The plain enemy outside every location is written in place, and only its group is set.
    Json& plain = Child(out, "Plain");
    EXPECT_FALSE(plain["components"][0].contains("location"));
    EXPECT_EQ(plain["components"][1]["group"], Json::parse(R"([{"ref": "plain"}])"));
    EXPECT_EQ(out["__note"], "A level of placed templates for the level-calculate command.") << "notes survive";
}

TEST_F(LevelCalculateTool, ItsOutputIsAFixedPoint) {
    Json once = Calculated("layout_tool.scene.json");
    const testing_support::TempDir dir;
    const std::filesystem::path copy = dir / "layout_tool_copy.scene.json";
    std::ofstream(copy) << app::FormatSceneJson(once);
    app::LevelCalculation calc;
    std::string error;
    ASSERT_TRUE(app::CalculateScene(kFixtures, copy, calc, error)) << error;
    EXPECT_EQ(calc.scene, once);
    EXPECT_EQ(app::FormatSceneJson(calc.scene), app::FormatSceneJson(once));
    EXPECT_EQ(app::RunLevelCalculate({"--check", "--assets", kFixtures.string(), copy.string()}), 0);
}

TEST_F(LevelCalculateTool, RefusesWhatItCannotWriteAndNamesIt) {
    struct Case {
        const char* scene;
        const char* says;
    };
    for (const Case& c : {Case{"layout_tool_nameless.scene.json", "must give it an \"id\""},
                          Case{"layout_tool_owned.scene.json", "tool_grouped_enemy.json: object 'Enemy', component "
                                                               "'EnemyAngryComponent', field 'group'"}}) {
        std::string error;
        Calculated(c.scene, &error);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST_F(LevelCalculateTool, CheckReportsAStaleFileWithoutTouchingIt) {
    const std::filesystem::path scene = kFixtures / "scenes/layout_tool.scene.json";
    std::ifstream in(scene);
    std::stringstream before;
    before << in.rdbuf();
    EXPECT_EQ(app::RunLevelCalculate({"--check", "--assets", kFixtures.string(), scene.string()}), 1);
    std::ifstream again(scene);
    std::stringstream after;
    after << again.rdbuf();
    EXPECT_EQ(before.str(), after.str());
}

}  // namespace
