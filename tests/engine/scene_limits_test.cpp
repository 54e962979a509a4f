// Scene files that would take the loader past what any authored scene needs: templates that place
// many instances of each other, and names the file system refuses. Each is one load error.
#include "engine/core/engine.h"
#include "engine/storage/storage_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class SceneLimits : public ::testing::Test {
protected:
    testing_support::TempDir assets;
    std::string error;

    void Write(const std::string& name, const std::string& json) {
        std::filesystem::create_directories((assets / name).parent_path());
        std::ofstream(assets / name) << json;
    }
    bool Load(const std::string& scene) {
        engine::EngineSettings s = testing_support::FixtureSettings();
        s.assetsRoot = assets.path();
        engine::Engine e(s);
        return e.LoadSceneNow(scene, error);
    }
};

TEST_F(SceneLimits, TemplatesFanningOutPastTheCeilingAreRefusedNamingTheTemplate) {
    // Four instances of the next level in each, twelve levels deep: 4^12 objects.
    const int depth = 12;
    for (int level = 0; level < depth; ++level) {
        std::string children;
        for (int i = 0; i < 4; ++i)
            children += std::string(i ? ", " : "") + "{\"instance\": \"templates/fan_" + std::to_string(level + 1) + "\"}";
        Write("templates/fan_" + std::to_string(level) + ".json",
              "{\"name\": \"Fan" + std::to_string(level) + "\", \"children\": [" + children + "]}");
    }
    Write("templates/fan_" + std::to_string(depth) + ".json", "{\"name\": \"Leaf\"}");
    Write("scenes/fan.scene.json", "{\"objects\": [{\"name\": \"Root\", \"children\": [{\"instance\": \"templates/fan_0\"}]}]}");
    EXPECT_FALSE(Load("scenes/fan.scene.json"));
    EXPECT_NE(error.find("expanding template templates/fan_"), std::string::npos) << error;
    EXPECT_NE(error.find("500000 objects"), std::string::npos) << error;
    EXPECT_NE(error.find("field 'instance'"), std::string::npos) << error;
}

TEST_F(SceneLimits, ANamePartLongerThanTheSystemTakesIsAFileThatCannotBeOpened) {
    const std::string part(300, 'a');
    Write("scenes/long.scene.json", "{\"objects\": [{\"name\": \"Root\", \"instance\": \"" + part + "\"}]}");
    EXPECT_FALSE(Load("scenes/long.scene.json"));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    EXPECT_FALSE(Load(part + "/scene"));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

}  // namespace
