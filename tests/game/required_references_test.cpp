// A reference a screen cannot work without, left out of its template (or written as null), stops
// the load with the template's file, the object and the field, instead of leaving a dead button.
// Each case takes a shipped template, takes one reference out, and places it in a scene.
#include "engine/core/engine.h"
#include "engine/storage/storage_support.h"
#include "engine/test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A path that does not open leaves the text empty, and parsing empty text throws, so a wrong
// template path fails the test here and not later as a puzzling load error.
Json ReadShipped(const std::string& path) {
    std::ifstream in(fs::path(SOULGATE_ASSETS) / (path + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    // The first flag makes malformed text throw; the second lets the templates contain comments,
    // which the parser would otherwise reject.
    return Json::parse(text.str(), nullptr, true, true);
}

// The component of class `type` on the template's root.
Json& ComponentOf(Json& root, const std::string& type) {
    // The result is a reference into the caller's tree, so erasing or nulling a field through it
    // changes what is written out afterwards. The tree must outlive it.
    for (Json& c : root["components"])
        if (c.value("type", "") == type) return c;
    // ADD_FAILURE does not leave the function, so the root is returned merely to give the caller a
    // valid reference.
    ADD_FAILURE() << "no " << type << " on the template's root";
    return root;
}

// An output stream does not create missing folders, hence the first step. The unnamed stream
// closes at the end of its statement, so the whole text is on disk before an engine opens the
// file.
void Write(const fs::path& file, const Json& j) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << j.dump(2);
}

TEST(RequiredReferences, AReferenceLeftOutOfAShippedTemplateStopsTheLoadNamingFileObjectAndField) {
    const struct {
        const char* name;
        const char* templatePath;
        const char* component;
        const char* field;
        bool asNull;  // written as null instead of left out
    } cases[] = {
        {"the master's shop without its close button", "templates/rescue/params_screen", "ParamsUpgradeScreen",
         "exit", false},
        {"a price text written as null", "templates/rescue/params_screen", "ParamsUpgradeScreen", "agilityCost",
         true},
        {"the weapon shop without a family's card", "templates/rescue/weapon_screen", "WeaponShopScreen",
         "axeButton", false},
        {"the mission panel without its collect button", "templates/missions/missions_panel", "MissionsScreen", "get",
         false},
        {"the next-stage offer without its accept button", "templates/world/next_stage_screen", "NextStageScreen",
         "button", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new root for each case keeps the damaged template of one case from being seen by the
        // next.
        testing_support::TempDir root;
        Json tree = ReadShipped(c.templatePath);
        Json& component = ComponentOf(tree, c.component);
        // Erasing an absent key does nothing, so without this check a renamed field would leave
        // the template whole. Being an ASSERT, it ends the whole test, later cases included.
        ASSERT_TRUE(component.contains(c.field)) << "the shipped template sets the field";
        if (c.asNull)
            component[c.field] = nullptr;
        else
            component.erase(c.field);
        Write(root.path() / (std::string(c.templatePath) + ".json"), tree);
        // The template is placed as the child of an object named UI, which is why the error is
        // expected to give the object as 'UI/' followed by the name of the template's root.
        Write(root.path() / "scenes/screen.scene.json",
              Json{{"objects", Json::array({Json{{"name", "UI"},
                                                 {"components", Json::array({Json{{"type", "Canvas"}}})},
                                                 {"children", Json::array({Json{{"instance", c.templatePath}}})}}})}});
        engine::EngineSettings settings = testing_support::FixtureSettings();
        settings.assetsRoot = root.path();
        engine::Engine engine(settings);
        std::string error;
        EXPECT_FALSE(engine.LoadSceneNow("scenes/screen.scene.json", error));
        const std::string object = tree.value("name", "");
        // Each part is searched for by itself, so the wording and order of the message may change.
        // For the first case they include "templates/rescue/params_screen.json", "component
        // 'ParamsUpgradeScreen'" and "field 'exit'".
        for (const std::string& part :
             {std::string(c.templatePath) + ".json", "object 'UI/" + object + "'", "component '" +
              std::string(c.component) + "'", "field '" + std::string(c.field) + "'", std::string("required")})
            EXPECT_NE(error.find(part), std::string::npos) << "no \"" << part << "\" in: " << error;
        EXPECT_EQ(engine.FindObjectOfType<engine::Transform>(true), nullptr) << "nothing of the scene was kept";
    }
}

}  // namespace
