/*
 * Turns path strings into parsed JSON documents, built assets and template objects, keeping one
 * cached result per normalized path. An asset request goes through the document cache, which
 * reads, parses and depth-checks the file, and the result is handed to the scene builder. A
 * template request passes its key to the builder and records the id of the object built. Failures
 * return null with the reason in the caller's error string and leave no cache entry, so a later
 * request tries again.
 */
#include "engine/scene/asset_store.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_builder_internal.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace {
// Far deeper than any authored file; the builder walks documents recursively, so a deeper one is
// refused before it can exhaust the stack.
constexpr int kMaxDocumentDepth = 256;

// Walks with its own stack instead of recursion, so checking a very deep document can't overflow
// the call stack. The root is level 1 and scalars count too: in [[1]] the number is at level 3.
bool WithinDepth(const Json& root) {
    std::vector<std::pair<const Json*, int>> open{{&root, 1}};
    while (!open.empty()) {
        auto [j, depth] = open.back();
        open.pop_back();
        if (depth > kMaxDocumentDepth) return false;
        if (j->is_structured())
            for (const Json& child : *j) open.emplace_back(&child, depth + 1);
    }
    return true;
}
}  // namespace

AssetStore::AssetStore(Engine& engine, std::filesystem::path root) : engine_(engine), root_(std::move(root)) {}

AssetStore::~AssetStore() = default;

// Makes "units/a.json" and "units/a" share one cache key. A bare ".json" stays as it is, since
// stripping it would leave an empty key.
std::string AssetStore::Normalize(const std::string& path) {
    std::string p = path;
    if (p.size() > 5 && p.compare(p.size() - 5, 5, ".json") == 0) p.resize(p.size() - 5);
    return p;
}

std::filesystem::path AssetStore::Resolve(const std::string& path) const {
    std::filesystem::path direct(path);
    // Asked without throwing: a name the system refuses (a part over 255 bytes) is simply not there.
    std::error_code ec;
    // A relative path that exists from the working directory is used as given only when the root
    // has no such file; when both have it, the root wins.
    if (direct.is_absolute() || (std::filesystem::exists(direct, ec) && !std::filesystem::exists(root_ / direct, ec)))
        return direct;
    return root_ / (Normalize(path) + ".json");
}

const Json* AssetStore::Document(const std::string& path, std::string& error) {
    std::string key = Normalize(path);
    auto it = documents_.find(key);
    if (it != documents_.end()) return it->second.get();
    std::filesystem::path file = Resolve(path);
    // Only a plain file: a FIFO or a device would block or never end.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = file.string() + (std::filesystem::exists(file, ec) ? ": not a regular file" : ": cannot open the file");
        return nullptr;
    }
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot open the file";
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The two flags turn exceptions off, so bad input yields a discarded value, and let the parser
    // skip comments in the file.
    auto doc = std::make_unique<Json>(Json::parse(text.str(), nullptr, false, true));
    if (doc->is_discarded()) {
        // Parse again with exceptions on, only to get the position of the fault.
        try {
            Json unused = Json::parse(text.str(), nullptr, true, true);
            (void)unused;
        } catch (const Json::exception& e) {
            error = file.string() + ": invalid JSON: " + e.what();
            return nullptr;
        }
        error = file.string() + ": invalid JSON";
        return nullptr;
    }
    if (!WithinDepth(*doc)) {
        error = file.string() + ": nested deeper than " + std::to_string(kMaxDocumentDepth) + " levels";
        return nullptr;
    }
    // Callers hold this raw pointer while the map owns the document through a unique_ptr, so later
    // insertions don't move it.
    const Json* raw = doc.get();
    documents_[key] = std::move(doc);
    documentFiles_[key] = file.string();
    return raw;
}

// Knows only documents that loaded successfully; others get a reference to a static empty string,
// which stays valid after the return.
const std::string& AssetStore::DocumentFile(const std::string& path) const {
    static const std::string none;
    auto it = documentFiles_.find(Normalize(path));
    return it == documentFiles_.end() ? none : it->second;
}

// Looks at the folder itself, not its subfolders. A file that fails is logged and left out, so the
// result can be shorter than the file list.
std::vector<Asset*> AssetStore::LoadFolder(const std::string& folder) {
    std::vector<Asset*> out;
    const std::filesystem::path dir = root_ / folder;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        log::Error("assets: no folder " + dir.string());
        return out;
    }
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back((std::filesystem::path(folder) / entry.path().filename()).generic_string());
    std::sort(files.begin(), files.end());  // directory order is the file system's whim
    for (const std::string& f : files) {
        std::string error;
        if (Asset* a = LoadAsset(f, error))
            out.push_back(a);
        else
            log::Error(error);
    }
    return out;
}

Asset* AssetStore::LoadAsset(const std::string& path, std::string& error) {
    std::string key = Normalize(path);
    auto it = assets_.find(key);
    if (it != assets_.end()) return it->second.get();
    const Json* doc = Document(path, error);
    if (!doc) return nullptr;
    std::unique_ptr<Asset> asset = BuildAsset(engine_, *doc, Resolve(path).string(), error);
    if (!asset) return nullptr;
    // Stores the normalized key, not the file name on disk, so this path finds the same cache
    // entry again.
    asset->assetPath = key;
    Asset* raw = asset.get();
    assets_[key] = std::move(asset);
    return raw;
}

GameObject* AssetStore::LoadTemplate(const std::string& path, std::string& error) {
    std::string key = Normalize(path);
    auto it = templates_.find(key);
    if (it != templates_.end()) {
        if (auto* go = static_cast<GameObject*>(objects::Find(it->second))) return go;
        error = Resolve(path).string() + ": the template refers to itself";
        return nullptr;
    }
    // Must come before the build: if building this template asks for it again, the lookup above
    // finds an id with no object and reports the cycle instead of recursing forever.
    templates_[key] = ObjectId{};  // marks the template as being built, for cycles
    GameObject* go = BuildTemplate(engine_, key, error);
    if (!go) {
        // Without this the marker would stay, and the next request would report a cycle instead of
        // the real error.
        templates_.erase(key);
        return nullptr;
    }
    templates_[key] = go->Id();
    return go;
}

// A linear search that matches a template's own object by id, not its children, and returns the
// normalized path, or an empty string when none matches.
std::string AssetStore::TemplatePathOf(const GameObject& go) const {
    for (const auto& [path, id] : templates_)
        if (id == go.Id()) return path;
    return {};
}

}  // namespace engine
