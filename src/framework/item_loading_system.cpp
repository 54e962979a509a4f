#include "framework/item_loading_system.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/asset_store.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace Vornel {

void ItemLoadingSystem::OnInit() {
    if (loadingPath.empty()) return;
    engine::AssetStore& store = engine::Engine::Get().assets();
    const std::filesystem::path folder = store.root() / loadingPath;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        engine::log::Error("ItemLoadingSystem: no folder " + folder.string());
        return;
    }
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back((std::filesystem::path(loadingPath) / entry.path().filename()).generic_string());
    std::sort(files.begin(), files.end());  // directory order is the file system's whim
    for (const std::string& f : files) {
        std::string error;
        if (!store.LoadAsset(f, error)) engine::log::Error("ItemLoadingSystem: " + error);
    }
}

SG_SYSTEM(ItemLoadingSystem, GameSystem) { t.Field("loadingPath", &ItemLoadingSystem::loadingPath); }

}  // namespace Vornel
