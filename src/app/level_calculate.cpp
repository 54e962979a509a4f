// Writing a calculated level back into its scene file.
//
// The scene is built detached (nothing wakes), Calculate runs on it, and then every component that
// carries layout-owned fields is traced back to the place in the file it came from. The trace walks
// the file and the built tree side by side: a plain object's children are its "children"; an
// instance's are its template's children (nested instances expanded the same way) followed by the
// instance's own "children". A component of a plain object is written in place; a component that
// came from a template is written as an override of the scene-level instance, by child path.
//
// References are written as {"ref": id}: a plain object or a scene-level instance without an id gets
// one made from its name; an object inside a template is reached as "<instance id>/<inner id>",
// so it must carry an id in its template. "component" is added when the target is not the first
// component of the field's type on its object.
#include "app/level_calculate.h"

#include "engine/core/engine.h"
#include "engine/core/field_codec.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/scene_builder.h"
#include "framework/bootstrap.h"
#include "framework/game_config.h"
#include "framework/physics_listeners.h"
#include "level/enemy_angry_component.h"
#include "level/enemy_component.h"
#include "level/gates_component.h"
#include "level/level_component.h"
#include "level/location_component.h"
#include "level/teleport_component.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>

namespace app {

using engine::GameObject;
using engine::Json;

namespace {

struct Failure {
    std::string message;
};

// A field the level layout owns, and the class its references point at.
struct OwnedField {
    const char* field;
    const engine::TypeInfo* target;
};

const std::vector<OwnedField>* OwnedFieldsOf(const engine::TypeInfo& type) {
    using engine::TypeRegistry;
    using namespace Vornel;
    static const std::map<const engine::TypeInfo*, std::vector<OwnedField>> owned = [] {
        const auto* enemy = TypeRegistry::Of<EnemyComponent>();
        const auto* gate = TypeRegistry::Of<GatesComponent>();
        const auto* location = TypeRegistry::Of<LocationComponent>();
        const auto* teleport = TypeRegistry::Of<TeleportComponent>();
        return std::map<const engine::TypeInfo*, std::vector<OwnedField>>{
            {TypeRegistry::Of<LevelComponent>(), {{"allEnemies", enemy}, {"allGates", gate}, {"locations", location}}},
            {location,
             {{"toucher", TypeRegistry::Of<TriggerListenerComponent>()},
              {"enemies", enemy},
              {"gates", gate},
              {"boss", enemy},
              {"teleport", teleport}}},
            {teleport, {{"loc", location}}},
            {enemy, {{"location", location}}},
            {gate, {{"location", location}}},
            {TypeRegistry::Of<EnemyAngryComponent>(), {{"group", enemy}}},
        };
    }();
    auto it = owned.find(&type);
    return it == owned.end() ? nullptr : &it->second;
}

using Pointer = Json::json_pointer;

// Where a built object came from in the scene file. Places are JSON pointers, not addresses:
// writing into the document moves its values around.
struct Site {
    bool plain = false;        // a plain object of the scene file, written in place at `at`
    Pointer at;                // that object, or the scene-level instance whose template made it
    std::string childPath;     // from the instance root, by names
    bool pathUnique = true;    // no earlier sibling on the path has the same name
    // How a reference reaches it: the plain object's or the instance's id, plus `suffix` inside
    // the instance; no suffix when its template gives it no id.
    std::optional<std::string> suffix;
    std::string where;  // "file: object 'path'", for messages
};

std::string Slug(const std::string& name) {
    std::string s;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) s += static_cast<char>(std::tolower(u));
        else if (!s.empty() && s.back() != '_') s += '_';
    }
    while (!s.empty() && s.back() == '_') s.pop_back();
    return s.empty() ? "object" : s;
}

class SceneTrace {
public:
    SceneTrace(Json& doc, engine::AssetStore& store, std::string file) : doc_(doc), store_(store), file_(std::move(file)) {
        CollectIds(doc_);
    }

    void Walk(const std::vector<GameObject*>& roots) {
        if (doc_["objects"].size() != roots.size()) Fail(file_ + ": the built scene does not match the file");
        for (size_t i = 0; i < roots.size(); ++i) SceneObject(Pointer("/objects") / i, *roots[i], "");
    }

    Json& At(const Pointer& p) { return doc_[p]; }

    const Site& SiteOf(const GameObject& go) const {
        auto it = sites_.find(&go);
        if (it == sites_.end()) Fail(file_ + ": object '" + go.name + "' was not traced back to the file");
        return it->second;
    }

    // The id a reference to `go` uses, giving the plain object or instance one when it has none.
    std::string RefId(const GameObject& go) {
        const Site& s = SiteOf(go);
        Json& owner = doc_[s.at];
        if (!s.suffix) {
            Fail(s.where + ": the level refers to this object, so its template must give it an \"id\"");
        }
        if (!owner.contains("id")) {
            // Ids lead their objects in the file, as authors write them.
            Json named = Json::object();
            named["id"] = NewId(owner.value("name", go.name));
            for (auto& [k, v] : owner.items()) named[k] = std::move(v);
            owner = std::move(named);
        }
        return owner["id"].get<std::string>() + *s.suffix;
    }

private:
    [[noreturn]] static void Fail(const std::string& m) { throw Failure{m}; }

    void CollectIds(const Json& j) {
        if (j.is_object()) {
            if (auto id = j.find("id"); id != j.end() && id->is_string()) used_.insert(id->get<std::string>());
            for (const auto& [k, v] : j.items()) CollectIds(v);
        } else if (j.is_array()) {
            for (const auto& v : j) CollectIds(v);
        }
    }

    std::string NewId(const std::string& name) {
        std::string base = Slug(name), id = base;
        for (int n = 2; used_.count(id); ++n) id = base + "_" + std::to_string(n);
        used_.insert(id);
        return id;
    }

    const Json& Template(const Json& node, const std::string& where) {
        std::string error;
        const Json* t = store_.Document(node["instance"].get<std::string>(), error);
        if (!t) Fail(where + ": " + error);
        return *t;
    }

    static std::vector<GameObject*> Children(const GameObject& go) {
        std::vector<GameObject*> out;
        for (engine::Transform* c : go.transform().children()) out.push_back(&c->gameObject());
        return out;
    }

    static const Json& ChildList(const Json& node) {
        static const Json none = Json::array();
        auto it = node.find("children");
        return it != node.end() && it->is_array() ? *it : none;
    }

    // An object written directly in the scene file (at any depth, also below an instance).
    void SceneObject(const Pointer& at, GameObject& go, const std::string& parentPath) {
        std::string path = parentPath.empty() ? go.name : parentPath + "/" + go.name;
        std::string where = file_ + ": object '" + path + "'";
        if (At(at).contains("instance")) return SceneInstance(at, go, path, where);
        Site s;
        s.plain = true;
        s.at = at;
        s.suffix = "";
        s.where = where;
        sites_[&go] = s;
        std::vector<GameObject*> kids = Children(go);
        OwnChildren(at, kids, 0, path, where);
    }

    // The children written in the file below the object at `at`, which are kids[first...].
    void OwnChildren(const Pointer& at, const std::vector<GameObject*>& kids, size_t first, const std::string& path,
                     const std::string& where) {
        const Json& node = At(at);
        auto list = node.find("children");
        size_t count = list != node.end() && list->is_array() ? list->size() : 0;
        if (first + count != kids.size()) Fail(where + ": the built object does not match the file");
        for (size_t i = 0; i < count; ++i) SceneObject(at / "children" / i, *kids[first + i], path);
    }

    void SceneInstance(const Pointer& at, GameObject& go, const std::string& path, const std::string& where) {
        const Json& tree = Template(At(at), where);
        Site root;
        root.at = at;
        root.suffix = "";
        root.where = where;
        // The template's children, then the instance's own.
        std::vector<GameObject*> kids = Children(go);
        size_t fromTemplate = TemplateChildren(tree, kids, 0, root, std::string(""), path);
        sites_[&go] = root;
        OwnChildren(at, kids, fromTemplate, path, where);
    }

    // Walks the children a template node gives its object, which are kids[first...]; returns how many.
    // `scope` is how ids declared in this template are reached from the instance (nullopt: not).
    size_t TemplateChildren(const Json& node, const std::vector<GameObject*>& kids, size_t first, const Site& parent,
                            const std::optional<std::string>& scope, const std::string& scenePath) {
        size_t n = 0;
        if (node.contains("instance")) {
            // A nested instance: its template's children come first, in the nested scope.
            const Json& nested = Template(node, parent.where);
            std::optional<std::string> inner;
            if (scope && node.contains("id")) inner = *scope + "/" + node["id"].get<std::string>();
            n += TemplateChildren(nested, kids, first, parent, inner, scenePath);
        }
        const Json& list = ChildList(node);
        for (size_t i = 0; i < list.size(); ++i) {
            size_t at = first + n;
            if (at >= kids.size()) Fail(parent.where + ": the built instance does not match its template");
            GameObject& child = *kids[at];
            Site s;
            s.at = parent.at;
            s.childPath = parent.childPath.empty() ? child.name : parent.childPath + "/" + child.name;
            s.pathUnique = parent.pathUnique;
            for (size_t k = first; k < at; ++k)
                if (kids[k]->name == child.name) s.pathUnique = false;
            const Json& c = list[i];
            if (scope && c.contains("id") && c["id"].is_string()) s.suffix = *scope + "/" + c["id"].get<std::string>();
            std::string path = scenePath + "/" + child.name;
            s.where = file_ + ": object '" + path + "'";
            std::vector<GameObject*> grand = Children(child);
            size_t made = TemplateChildren(c, grand, 0, s, scope, path);
            if (made != grand.size()) Fail(s.where + ": the built object does not match its template");
            sites_[&child] = s;
            ++n;
        }
        return n;
    }

    Json& doc_;
    engine::AssetStore& store_;
    std::string file_;
    std::set<std::string> used_;
    std::unordered_map<const GameObject*, Site> sites_;
};

// Writes references as ids of the scene file.
class RefWriter final : public engine::FieldWriter {
public:
    explicit RefWriter(SceneTrace& trace) : trace_(trace) {}
    const engine::TypeInfo* fieldTarget = nullptr;

    Json WriteRef(engine::Object* target) override {
        auto* comp = dynamic_cast<engine::Component*>(target);
        auto* go = comp ? &comp->gameObject() : dynamic_cast<GameObject*>(target);
        if (!go) throw Failure{"a calculated field refers to something that is not a scene object"};
        Json ref{{"ref", trace_.RefId(*go)}};
        if (comp && fieldTarget) {
            for (const auto& c : go->components()) {
                const engine::TypeInfo* t = c->Type();
                if (!t || !t->IsA(*fieldTarget)) continue;
                if (c.get() != comp) ref["component"] = comp->Type()->name;
                break;
            }
        }
        return ref;
    }

private:
    SceneTrace& trace_;
};

Json* ComponentEntry(Json& object, const std::string& type, size_t nth) {
    auto it = object.find("components");
    if (it == object.end()) return nullptr;
    for (Json& c : *it)
        if (c.value("type", std::string()) == type && nth-- == 0) return &c;
    return nullptr;
}

void SetOrErase(Json& obj, const std::string& key, const Json& value, const Json& fallback) {
    if (value == fallback) obj.erase(key);
    else obj[key] = value;
}

// Writes the owned fields of one component into the file.
void WriteComponent(SceneTrace& trace, RefWriter& writer, engine::Component& c, const engine::TypeInfo& type,
                    const std::vector<OwnedField>& fields) {
    const Site& site = trace.SiteOf(c.gameObject());
    size_t nth = 0;
    for (const auto& other : c.gameObject().components()) {
        if (other.get() == &c) break;
        if (other->Type() == &type) ++nth;
    }
    std::unique_ptr<engine::Object> fresh = type.factory();
    Json values = Json::object(), defaults = Json::object();
    for (const OwnedField& f : fields) {
        const engine::TypeInfo* declaring = nullptr;
        const engine::FieldInfo* info = type.FindField(f.field, &declaring);
        if (!info || !info->write) throw Failure{type.name + " has no authored field " + f.field};
        writer.fieldTarget = f.target;
        values[f.field] = info->write(declaring->fromObject(&c), writer);
        defaults[f.field] = info->write(declaring->fromObject(fresh.get()), writer);
    }
    const std::string where = site.where + ", component '" + type.name + "'";
    if (site.plain) {
        Json* entry = ComponentEntry(trace.At(site.at), type.name, nth);
        if (!entry) throw Failure{where + ": not found in the file"};
        for (const OwnedField& f : fields) SetOrErase(*entry, f.field, values[f.field], defaults[f.field]);
        return;
    }
    if (!site.pathUnique) throw Failure{where + ": a sibling of the same name comes first, so no override reaches it"};
    if (nth != 0) throw Failure{where + ": overrides reach only the first " + type.name + " of an object"};
    Json& inst = trace.At(site.at);
    Json& overrides = inst["overrides"];
    if (!overrides.is_object()) overrides = Json::object();
    Json& patch = overrides[site.childPath];
    if (!patch.is_object()) patch = Json::object();
    Json& fieldsPatch = patch[type.name];
    if (!fieldsPatch.is_object()) fieldsPatch = Json::object();
    for (const OwnedField& f : fields) SetOrErase(fieldsPatch, f.field, values[f.field], defaults[f.field]);
    if (fieldsPatch.empty()) patch.erase(type.name);
    if (patch.empty()) overrides.erase(site.childPath);
    if (overrides.empty()) inst.erase("overrides");
}

// Every template the document places, nested ones included, by path.
void CollectTemplates(engine::AssetStore& store, const Json& j, std::set<std::string>& out) {
    if (j.is_array()) {
        for (const Json& v : j) CollectTemplates(store, v, out);
        return;
    }
    if (!j.is_object()) return;
    if (auto inst = j.find("instance"); inst != j.end() && inst->is_string() && out.insert(inst->get<std::string>()).second) {
        std::string error;
        if (const Json* t = store.Document(inst->get<std::string>(), error)) CollectTemplates(store, *t, out);
    }
    if (auto ch = j.find("children"); ch != j.end()) CollectTemplates(store, *ch, out);
}

// A template that authored a field the layout owns would be overruled in some instances and not in
// others, so templates leave those fields out.
void CheckTemplateObject(const Json& o, const std::string& file) {
    if (!o.is_object()) return;
    if (auto cs = o.find("components"); cs != o.end() && cs->is_array())
        for (const Json& c : *cs) {
            const engine::TypeInfo* type = engine::TypeRegistry::Find(c.value("type", std::string()));
            const auto* owned = type ? OwnedFieldsOf(*type) : nullptr;
            for (const OwnedField& f : owned ? *owned : std::vector<OwnedField>{})
                if (c.contains(f.field))
                    throw Failure{file + ": object '" + o.value("name", std::string("GameObject")) + "', component '" +
                                  type->name + "', field '" + f.field +
                                  "': calculated by the level layout, so templates leave it out"};
        }
    if (auto ch = o.find("children"); ch != o.end() && ch->is_array())
        for (const Json& c : *ch) CheckTemplateObject(c, file);
}

// One line, with a space after every comma and colon.
std::string Flat(const Json& j) {
    if (!j.is_structured()) return j.dump();
    std::string out = j.is_object() ? "{" : "[";
    bool first = true;
    if (j.is_object()) {
        for (const auto& [k, v] : j.items()) {
            out += (first ? "" : ", ") + Json(k).dump() + ": " + Flat(v);
            first = false;
        }
    } else {
        for (const auto& v : j) {
            out += (first ? "" : ", ") + Flat(v);
            first = false;
        }
    }
    return out + (j.is_object() ? "}" : "]");
}

// Small objects and arrays stay on one line; larger ones take a line per entry.
void Format(const Json& j, size_t indent, std::string& out, size_t keyWidth) {
    constexpr size_t kWidth = 110;
    std::string flat = Flat(j);
    if (!j.is_structured() || j.empty() || indent + keyWidth + flat.size() <= kWidth) {
        out += flat;
        return;
    }
    const std::string pad(indent + 2, ' ');
    out += j.is_object() ? "{\n" : "[\n";
    size_t i = 0;
    if (j.is_object()) {
        for (const auto& [k, v] : j.items()) {
            std::string key = Json(k).dump() + ": ";
            out += pad + key;
            Format(v, indent + 2, out, key.size());
            out += ++i < j.size() ? ",\n" : "\n";
        }
    } else {
        for (const auto& v : j) {
            out += pad;
            Format(v, indent + 2, out, 0);
            out += ++i < j.size() ? ",\n" : "\n";
        }
    }
    out += std::string(indent, ' ') + (j.is_object() ? "}" : "]");
}

}  // namespace

std::string FormatSceneJson(const Json& doc) {
    std::string out;
    Format(doc, 0, out, 0);
    return out + "\n";
}

bool CalculateScene(const std::filesystem::path& assetsRoot, const std::filesystem::path& sceneFile,
                    LevelCalculation& out, std::string& error) {
    engine::EngineSettings settings;
    settings.assetsRoot = assetsRoot;
    engine::Engine engine(settings);
    const std::string file = sceneFile.string();
    const Json* original = engine.assets().Document(file, error);
    if (!original) return false;
    out.scene = *original;
    out.problems.clear();

    std::vector<GameObject*> roots;
    if (!engine::BuildScene(engine, file, roots, error)) return false;
    struct Cleanup {
        engine::Engine& e;
        std::vector<GameObject*>& r;
        ~Cleanup() {
            for (GameObject* g : r) e.DestroyImmediate(g);
        }
    } cleanup{engine, roots};

    try {
        std::set<std::string> templates;
        CollectTemplates(engine.assets(), out.scene["objects"], templates);
        for (const std::string& t : templates) {
            std::string ignored;
            if (const Json* doc = engine.assets().Document(t, ignored))
                CheckTemplateObject(*doc, engine.assets().Resolve(t).string());
        }

        Vornel::Bootstrap* bootstrap = nullptr;
        std::vector<Vornel::LevelComponent*> levels;
        for (GameObject* r : roots) {
            if (!bootstrap) bootstrap = r->GetComponentInChildren<Vornel::Bootstrap>(true);
            for (auto* l : r->GetComponentsInChildren<Vornel::LevelComponent>(true)) levels.push_back(l);
        }
        if (levels.empty()) throw Failure{file + ": no LevelComponent to calculate"};
        if (!bootstrap || !bootstrap->config)
            throw Failure{file + ": no Bootstrap with a GameConfig, so no enemy group radius"};
        for (auto* level : levels)
            for (std::string& p : level->Calculate(bootstrap->config->enemiesGroupRadius))
                out.problems.push_back(file + ": " + p);

        SceneTrace trace(out.scene, engine.assets(), file);
        trace.Walk(roots);
        RefWriter writer(trace);
        for (GameObject* r : roots)
            for (engine::Component* c : r->GetComponentsInChildren<engine::Component>(true)) {
                const engine::TypeInfo* type = c->Type();
                if (const auto* owned = type ? OwnedFieldsOf(*type) : nullptr)
                    WriteComponent(trace, writer, *c, *type, *owned);
            }
    } catch (const Failure& f) {
        error = f.message;
        return false;
    }
    return true;
}

namespace {

std::filesystem::path GuessAssetsRoot(const std::filesystem::path& scene) {
    std::filesystem::path dir = std::filesystem::absolute(scene).parent_path();
    return dir.filename() == "scenes" ? dir.parent_path() : dir;
}

}  // namespace

int RunLevelCalculate(const std::vector<std::string>& args) {
    bool check = false;
    std::filesystem::path assets;
    std::vector<std::string> scenes;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--check") {
            check = true;
        } else if (args[i] == "--assets" && i + 1 < args.size()) {
            assets = args[++i];
        } else if (!args[i].empty() && args[i][0] == '-') {
            std::fprintf(stderr, "level-calculate: unknown argument %s\n", args[i].c_str());
            return 2;
        } else {
            scenes.push_back(args[i]);
        }
    }
    if (scenes.empty()) {
        std::fprintf(stderr, "usage: soulgate level-calculate [--check] [--assets DIR] SCENE...\n");
        return 2;
    }
    int status = 0;
    for (const std::string& scene : scenes) {
        LevelCalculation calc;
        std::string error;
        if (!CalculateScene(assets.empty() ? GuessAssetsRoot(scene) : assets, scene, calc, error)) {
            std::fprintf(stderr, "level-calculate: %s\n", error.c_str());
            return 1;
        }
        for (const std::string& p : calc.problems) std::fprintf(stderr, "level-calculate: %s\n", p.c_str());
        if (!calc.problems.empty()) return 1;
        std::ifstream in(scene);
        std::stringstream text;
        text << in.rdbuf();
        Json current = Json::parse(text.str(), nullptr, false, true);
        if (check) {
            if (current != calc.scene) {
                std::fprintf(stderr, "level-calculate: %s is out of date; run soulgate level-calculate %s\n",
                             scene.c_str(), scene.c_str());
                status = 1;
            }
            continue;
        }
        std::string formatted = FormatSceneJson(calc.scene);
        if (formatted == text.str()) continue;
        std::ofstream outFile(scene, std::ios::trunc);
        outFile << formatted;
        if (!outFile) {
            std::fprintf(stderr, "level-calculate: cannot write %s\n", scene.c_str());
            return 1;
        }
        std::fprintf(stdout, "level-calculate: wrote %s\n", scene.c_str());
    }
    return status;
}

}  // namespace app
