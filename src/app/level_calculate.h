#pragma once
// `soulgate level-calculate [--check] [--assets DIR] SCENE...`: the level author's command. It builds
// each scene file, runs LevelComponent::Calculate on every level in it and writes the calculated
// lists and links back into the file. Only the fields the layout owns are written, and into
// instances only as overrides of those fields, so a level of many placed templates stays short.
// With --check nothing is written; the status says whether any file is out of date.
//
// The file is rewritten in one canonical layout (small objects and arrays on one line); comments
// do not survive, so notes that should stay go in "__note" keys, which the loader skips.
#include "engine/core/type_registry.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace app {

struct LevelCalculation {
    engine::Json scene;                 // the file's document with the calculated fields written in
    std::vector<std::string> problems;  // what the level lacks (e.g. a location without a teleport)
};

// False with a reason naming the file, object and field when the scene cannot be calculated.
// `assetsRoot` is where the scene's templates and assets resolve from.
bool CalculateScene(const std::filesystem::path& assetsRoot, const std::filesystem::path& sceneFile,
                    LevelCalculation& out, std::string& error);

// The canonical text of a scene document.
std::string FormatSceneJson(const engine::Json& doc);

// The sub-command; `args` follow "level-calculate". Returns the process exit status.
int RunLevelCalculate(const std::vector<std::string>& args);

}  // namespace app
