#pragma once
// Asset files under assets/: JSON documents (comments allowed), configuration assets and templates,
// each read once and kept for the life of the engine (they survive scene loads).
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;

class AssetStore {
public:
    AssetStore(Engine& engine, std::filesystem::path root);
    ~AssetStore();

    const std::filesystem::path& root() const { return root_; }
    // "configs/game_config.json" and "configs/game_config" name the same asset.
    static std::string Normalize(const std::string& path);
    // A path under the assets root, or the path itself when it names an existing file elsewhere.
    std::filesystem::path Resolve(const std::string& path) const;

    // Null with a reason naming the file on a missing file or bad JSON.
    const Json* Document(const std::string& path, std::string& error);
    // The file a document was read from, as Resolve named it then (no file system calls); empty for
    // a document not read.
    const std::string& DocumentFile(const std::string& path) const;
    // A configuration asset: {"type": "<registered asset class>", fields...}.
    Asset* LoadAsset(const std::string& path, std::string& error);
    // Every asset of one folder under the root, in file-name order; a file that does not load is an
    // error line naming it and is skipped, and a missing folder is an error line.
    std::vector<Asset*> LoadFolder(const std::string& folder);
    // A template: one object tree, built once, detached from the scene.
    GameObject* LoadTemplate(const std::string& path, std::string& error);
    // The template path of a template root, empty for any other object.
    std::string TemplatePathOf(const GameObject& go) const;

    template <class T>
    T* Load(const std::string& path, std::string& error) {
        Asset* a = LoadAsset(path, error);
        T* t = dynamic_cast<T*>(a);
        if (a && !t) error = Resolve(path).string() + ": asset is not a " + typeid(T).name();
        return t;
    }

private:
    Engine& engine_;
    std::filesystem::path root_;
    std::map<std::string, std::unique_ptr<Json>> documents_;
    std::map<std::string, std::string> documentFiles_;
    std::map<std::string, std::unique_ptr<Asset>> assets_;
    std::map<std::string, ObjectId> templates_;
};

}  // namespace engine
