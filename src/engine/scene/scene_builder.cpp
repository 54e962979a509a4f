// Scene building.
// Instances are expanded at the JSON level first: the template's tree is copied, its ids and the
// references written inside it are prefixed with the instance's id (so every instance has its own
// scope), then the overrides are merged in. The expanded tree is built detached from the scene; all
// {"ref"} fields are resolved after every object of the file exists, so references may point
// forward. Any fault throws LoadError inside this file only; the entry points turn it into a message.
#include "engine/scene/scene_builder.h"

#include "engine/core/engine.h"
#include "engine/core/field_codec.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_settings.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/scene_builder_internal.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <set>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// Thrown by Fail and ResolveFixups and caught in Guard, which copies the message out. The location
// is already part of the text, so nothing has to be added where it is caught.
struct LoadError {
    std::string message;
};

// Some forty times the shipped game scene.
constexpr size_t kMaxExpandedObjects = 100'000;

// The objects of a document's tree, instances counted as one each.
size_t ObjectsIn(const Json& root) {
    size_t n = 0;
    // An explicit stack keeps a deeply nested document off the call stack. A root with two
    // children, one of which has a child of its own, counts 4. Entries that are not objects are
    // counted too, but not descended into.
    std::vector<const Json*> open{&root};
    while (!open.empty()) {
        const Json* o = open.back();
        open.pop_back();
        ++n;
        if (!o->is_object()) continue;
        if (auto ch = o->find("children"); ch != o->end() && ch->is_array())
            for (const Json& c : *ch) open.push_back(&c);
    }
    return n;
}

// Keys that code adds to a tree for its own use. Instance marks the file a subtree came from and
// keeps the replaced ids of a template root; TreeWriter names live objects outside the copied
// tree.
constexpr const char* kFileKey = "__file";
constexpr const char* kObjectKey = "__object";
constexpr const char* kAliasKey = "__aliases";

// The bare string "__" is not a meta key, since something must follow the underscores. Build and
// ReadFields skip such keys, and Instance passes over them instead of reporting them as unknown.
bool IsMetaKey(const std::string& k) { return k.size() > 2 && k[0] == '_' && k[1] == '_'; }

// Turns the JSON of one file, or of one copied tree, into objects. The calls go in order:
// ExpandInPlace on a private copy of each root, Build on the result, then one ResolveFixups once
// every root is built. Scopes, the id table and the copy count span the whole file, so one Builder
// serves one file. After a failure Guard calls Cleanup.
class Builder final : public FieldReader {
public:
    // `copy`: the document is a tree written by TreeWriter, which may name live objects.
    Builder(Engine& engine, std::string file, bool copy = false)
        : engine_(engine), store_(engine.assets()), file_(std::move(file)), copy_(copy) {}

    // The location comes from the builder's current state, so a caller sets field_, path_ or
    // component_ before failing if the message is to name the right spot.
    [[noreturn]] void Fail(const std::string& problem) override { throw LoadError{Where() + problem}; }

    // Fills a pointer field. Assets and templates come complete from the store and are assigned at
    // once; a "ref" may name an object that is not built yet, so it is only recorded here. When
    // several of these keys are present, the first one tested below wins.
    void ReadRef(const Json& v, void* slot, void (*assign)(void*, Object*), bool (*accepts)(Object*),
                 const char* typeName) override {
        if (!v.is_object()) Fail("expected {\"ref\": ...}, {\"asset\": ...} or {\"template\": ...}");
        if (auto it = v.find("asset"); it != v.end()) {
            if (!it->is_string()) Fail("asset path must be a string");
            std::string err;
            Asset* a = store_.LoadAsset(it->get<std::string>(), err);
            if (!a) Fail(err);
            if (!accepts(a)) Fail("asset " + it->get<std::string>() + " is not of the field's type");
            assign(slot, a);
            return;
        }
        if (auto it = v.find("template"); it != v.end()) {
            if (!it->is_string()) Fail("template path must be a string");
            std::string err;
            GameObject* t = store_.LoadTemplate(it->get<std::string>(), err);
            if (!t) Fail(err);
            // With no component named, a GameObject field gets the template's root itself, and a
            // component field gets the first component on that root that the field accepts.
            Object* target = Pick(t, accepts, "");
            if (!target) Fail("template " + it->get<std::string>() + " has nothing of the field's type");
            assign(slot, target);
            return;
        }
        if (auto it = v.find(kObjectKey); it != v.end()) {
            // A live object outside a copied tree: only copies write these, never a file.
            if (!copy_) Fail("\"__object\" is written by copies only; use {\"ref\": \"<id>\"}");
            if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number_unsigned() ||
                !(*it)[1].is_number_unsigned())
                Fail("\"__object\" expects [index, generation]");
            ObjectId id{codec_detail::Whole<uint32_t>((*it)[0], *this), codec_detail::Whole<uint32_t>((*it)[1], *this)};
            Object* o = objects::Find(id);
            // An id that no longer finds an object gives a null field, not a failed copy, unlike a
            // dangling "ref".
            assign(slot, o ? Pick(o, accepts, "") : nullptr);
            return;
        }
        auto it = v.find("ref");
        if (it == v.end() || !it->is_string()) Fail("expected {\"ref\": \"<id>\"}");
        std::string component;
        // Narrows the target to a component of that class on the named object, as in {"ref":
        // "player", "component": "Health"}.
        if (auto c = v.find("component"); c != v.end()) {
            if (!c->is_string()) Fail("\"component\" must be a class name");
            component = c->get<std::string>();
        }
        // Where() is taken now because path_, component_ and field_ will have moved on by the time
        // ResolveFixups reports a fault.
        fixups_.push_back({it->get<std::string>(), component, slot, assign, accepts, typeName, Where()});
    }

    // --- instance expansion ---
    // Expands every instance inside `obj` where it stands; `obj` is the builder's own copy.
    void ExpandInPlace(Json& obj, int depth) {
        if (!obj.is_object()) Fail("expected an object");
        // Plain children and template nesting use up the same depth. A template that places itself
        // as a child adds two levels per round, one for the copied tree and one for the child, so
        // it is stopped here after some sixteen rounds.
        if (depth > 32) Fail("templates nest too deeply (a template placing itself?)");
        if (obj.contains("instance")) {
            // Instance returns a tree of its own and has finished reading obj by then, so obj can
            // be overwritten with the result.
            obj = Instance(obj, depth);
            return;
        }
        if (auto ch = obj.find("children"); ch != obj.end()) {
            if (!ch->is_array()) FailAt(obj, "children", "expected an array");
            for (auto& c : *ch) ExpandInPlace(c, depth + 1);
        }
    }

    // The instance's template, copied once, with the instance's own keys merged in.
    Json Instance(const Json& obj, int depth) {
        const Json& inst = obj["instance"];
        if (!inst.is_string()) FailAt(obj, "instance", "expected a template path");
        std::string path = inst.get<std::string>();
        std::string err;
        const Json* doc = store_.Document(path, err);
        if (!doc) FailAt(obj, "instance", err);
        const std::string templateFile = store_.DocumentFile(path);  // Resolve would ask the disk again
        // Templates placing several instances of each other multiply: a few levels of that are
        // millions of objects, so the copies of one file have a ceiling.
        copied_ += ObjectsIn(*doc);
        // The check comes before the copy is made. ObjectsIn counts a nested instance as one and
        // its contents are added when it is expanded in turn: a template of 10 objects, 3 of them
        // instances of another 10-object template, adds 10 + 3 * 10 = 40, the three placeholders
        // included.
        if (copied_ > kMaxExpandedObjects)
            FailAt(obj, "instance",
                   "expanding template " + path + " passes " + std::to_string(kMaxExpandedObjects) +
                       " objects in this file (templates placing many instances of each other?)");
        Json tree = *doc;
        // Without an id the scope is a running number for the whole file, "#1", "#2" and so on, so
        // two unnamed instances of one template do not clash in the id table.
        std::string scope = obj.contains("id") && obj["id"].is_string() ? obj["id"].get<std::string>()
                                                                        : "#" + std::to_string(++anonymous_);
        // Must run before the nested instances are expanded. A nested instance "door" in a
        // template placed as "house" becomes "house/door" first, and its contents then get
        // "house/door/" as their scope. The aliases that expansion adds are plain strings, which
        // Prefix passes over, so they have to be made from ids that are already prefixed.
        Prefix(tree, scope + "/");
        {
            // Faults inside the template should name the template's file. The old name is put back
            // because the children added below belong to the placing file.
            std::string saved = file_;
            file_ = templateFile;
            ExpandInPlace(tree, depth + 1);
            file_ = saved;
        }
        // The builder names the file of each object from its nearest marked ancestor: the template's
        // root is marked, and so is what the instance adds from this file.
        if (!tree.contains(kFileKey)) tree[kFileKey] = templateFile;
        // The template is complete at this point, nested instances included, and the instance's
        // own keys are laid over it. They were not prefixed with this instance's scope, so ids and
        // references in them belong to the file that places the instance.
        for (auto& [key, value] : obj.items()) {
            if (key == "instance") continue;
            if (key == "overrides") {
                if (!value.is_object()) FailAt(obj, "overrides", "expected an object of child paths");
                // Patches are applied one after another to the same tree, so a patch that changes
                // a node's name also changes the path that later patches must use for it.
                for (auto& [childPath, patch] : value.items()) ApplyPatch(obj, tree, childPath, patch);
            } else if (key == "children") {
                if (!value.is_array()) FailAt(obj, "children", "expected an array");
                Json& ch = tree["children"];
                if (!ch.is_array()) ch = Json::array();
                for (const auto& c : value) {
                    Json added = c;
                    ExpandInPlace(added, depth + 1);
                    // An added child that was itself an instance already carries its template's
                    // mark and keeps it.
                    if (!added.contains(kFileKey)) added[kFileKey] = file_;
                    ch.push_back(std::move(added));
                }
            } else if (key == "transform") {
                // Merged key by key: an instance that gives only a position keeps the template's
                // rotation and scale.
                MergeTransform(tree, value);
            } else if (key == "id") {
                // The template's own id for its root stays reachable from inside the template.
                if (auto own = tree.find("id"); own != tree.end() && own->is_string()) {
                    // For a template root "root" placed as "door", the prefixed id "door/root"
                    // becomes an alias and the root's id becomes "door". References from inside
                    // the template and from the placing file then reach the same object. An
                    // instance without an id leaves "door/root" style ids as they are, under its
                    // numbered scope.
                    Json ownId = *own;  // copied first: adding a key moves the object's entries
                    tree[kAliasKey].push_back(std::move(ownId));
                }
                tree[key] = value;
            } else if (key == "name" || key == "tag" || key == "layer" || key == "active") {
                tree[key] = value;
            } else if (!IsMetaKey(key)) {
                // This also refuses "components": an instance changes the fields of existing
                // components through "overrides".
                FailAt(obj, key, "unknown key of an instance");
            }
        }
        return tree;
    }

    // --- building ---
    GameObject* Build(const Json& obj, GameObject* parent) {
        // Builds obj and everything below it, depth first. file_ changes only at a marked object,
        // so unmarked descendants inherit the name, and it is restored on the way out for the
        // siblings that follow.
        std::string savedFile = file_;
        if (auto f = obj.find(kFileKey); f != obj.end()) file_ = f->get<std::string>();
        std::string name = obj.value("name", std::string("GameObject"));
        if (auto n = obj.find("name"); n != obj.end() && !n->is_string()) {
            path_.push_back("?");
            Fail("field 'name': expected a string");
        }
        path_.push_back(name);
        GameObject* go = engine_.CreateDetached(name);
        if (parent) {
            engine_.ReparentTransform(go->transform(), &parent->transform());
        } else {
            // Only objects without a parent are recorded; these are what a scene receives as its
            // roots and what Cleanup destroys.
            roots_.push_back(go);
        }
        // The object's own settings are applied here in whatever order the keys come. Components
        // and children wait until after the loop, so tag, layer, active state and transform are
        // set before a component is attached.
        for (auto& [key, value] : obj.items()) {
            field_ = key;
            if (key == "name" || key == "children" || key == "components" || (IsMetaKey(key) && key != kAliasKey))
                continue;
            if (key == "id") {
                Register(value, go);
            } else if (key == kAliasKey) {
                // Several ids may lead to one object; each alias must still be unique in the file.
                for (const auto& alias : value) Register(alias, go);
            } else if (key == "tag") {
                FieldCodec<std::string>::Read(value, go->tag, *this);
            } else if (key == "layer") {
                ReadLayer(value, *go);
            } else if (key == "active") {
                bool a = true;
                FieldCodec<bool>::Read(value, a, *this);
                go->SetActive(a);
            } else if (key == "transform") {
                ReadTransform(value, go->transform());
            } else {
                Fail("unknown key of an object");
            }
        }
        field_.clear();
        if (auto comps = obj.find("components"); comps != obj.end()) {
            if (!comps->is_array()) {
                field_ = "components";
                Fail("expected an array");
            }
            for (const auto& c : *comps) BuildComponent(c, *go);
        }
        // Children come after the components, with this object as parent, and path_ still holds
        // this object's name so that their messages show the full path.
        if (auto ch = obj.find("children"); ch != obj.end()) {
            for (const auto& c : *ch) Build(c, go);
        }
        path_.pop_back();
        file_ = savedFile;
        return go;
    }

    // Needs every object of the file in ids_, so it runs once after the last Build. If one
    // reference fails, those before it are already assigned, and the caller drops the whole
    // result.
    void ResolveFixups() {
        for (const Fixup& f : fixups_) {
            auto it = ids_.find(f.id);
            if (it == ids_.end()) throw LoadError{f.where + "dangling reference \"" + f.id + "\""};
            Object* target = Pick(it->second, f.accepts, f.component);
            // The id table holds both objects and components, so the hit may still have to be
            // turned into what the field takes.
            if (!target)
                throw LoadError{f.where + "\"" + f.id + "\" has no " +
                                (f.component.empty() ? std::string("target of the field's type") : f.component)};
            f.assign(f.slot, target);
        }
        fixups_.clear();
    }

    // Reads the keys of j into the registered fields of obj. Reserved keys have been handled by
    // the caller. A key that matches no field is an error, so a misspelt name does not pass
    // silently.
    void ReadFields(const TypeInfo& type, Object* obj, const Json& j, const std::set<std::string>& reserved) {
        for (auto& [key, value] : j.items()) {
            if (reserved.count(key) || IsMetaKey(key)) continue;
            field_ = key;
            const TypeInfo* declaring = nullptr;
            const FieldInfo* f = type.FindField(key, &declaring);
            if (!f) Fail("unknown field of " + type.name);
            if (!f->read || (f->flags & kFieldTransient)) Fail("field cannot be authored");
            // A field may be declared by a base class whose part of the object starts at another
            // address. The declaring type converts the pointer, and the field's reader then works
            // on that part.
            void* self = declaring->fromObject ? declaring->fromObject(obj) : static_cast<void*>(obj);
            f->read(self, value, *this);
        }
        field_.clear();
    }

    // Destroys what a failed build has made so far. Clearing the list keeps a second call from
    // destroying the same roots again.
    void Cleanup() {
        for (GameObject* r : roots_) engine_.DestroyImmediate(r);
        roots_.clear();
    }

    std::vector<GameObject*>& roots() { return roots_; }
    // BuildAsset puts the asset's class here, so asset faults are reported in the same slot as a
    // component's class.
    void SetComponentContext(const std::string& c) { component_ = c; }

private:
    // A reference waiting for its target. The slot is a raw address inside the object being built,
    // so whatever holds that field must neither move nor be destroyed before ResolveFixups runs.
    struct Fixup {
        std::string id, component;
        void* slot;
        void (*assign)(void*, Object*);
        bool (*accepts)(Object*);
        const char* typeName;
        std::string where;
    };

    // Builds the start of a message from whatever is set, for example "level.json: object
    // 'House/Door', component 'Hinge', field 'limit': ".
    std::string Where() const {
        std::string w = file_;
        if (!path_.empty()) {
            std::string p;
            for (const auto& s : path_) p += (p.empty() ? "" : "/") + s;
            w += ": object '" + p + "'";
        }
        if (!component_.empty()) w += ", component '" + component_ + "'";
        if (!field_.empty()) w += ", field '" + field_ + "'";
        return w + ": ";
    }

    // Used during expansion, when Build has not yet filled path_; the name is read from the JSON
    // instead, with "?" when there is none. Nothing pops it again, because Fail throws.
    [[noreturn]] void FailAt(const Json& obj, const std::string& key, const std::string& problem) {
        path_.push_back(obj.contains("name") && obj["name"].is_string() ? obj["name"].get<std::string>() : "?");
        field_ = key;
        Fail(problem);
    }

    void Register(const Json& id, Object* o) {
        if (!id.is_string()) Fail("expected a string id");
        std::string s = id.get<std::string>();
        // Objects and components share one id space per file. The instance prefixes are what let
        // the same template appear twice without tripping this check.
        if (!ids_.emplace(s, o).second) Fail("id \"" + s + "\" is used twice");
    }

    // Finds what a field may point at, starting from the object an id, template or handle names.
    // The target itself is tried first, then, for a component, its GameObject, and then the
    // components of that GameObject. Returns null when nothing fits.
    static Object* Pick(Object* target, bool (*accepts)(Object*), const std::string& component) {
        auto matchesName = [&](Object* o) {
            if (component.empty()) return true;
            const TypeInfo* t = o->Type();
            // The class is matched through the registry, so a component derived from the named
            // class fits as well. A name that is not registered matches nothing.
            const TypeInfo* want = TypeRegistry::Find(component);
            return t && want && t->IsA(*want);
        };
        if (component.empty() && accepts(target)) return target;
        GameObject* go = dynamic_cast<GameObject*>(target);
        if (!go)
            if (auto* c = dynamic_cast<Component*>(target)) {
                if (component.empty() && accepts(&c->gameObject())) return &c->gameObject();
                go = &c->gameObject();
                // A named class prefers the component that was referenced; only if it does not fit
                // are the other components of its object searched.
                if (!component.empty() && matchesName(c) && accepts(c)) return c;
            }
        if (!go) return nullptr;
        // The first fit in component order wins, so an object with two components of one class
        // needs an id on the component to reach the second.
        for (const auto& c : go->components())
            if (matchesName(c.get()) && accepts(c.get())) return c.get();
        return nullptr;
    }

    void BuildComponent(const Json& j, GameObject& go) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
            field_ = "components";
            Fail("each component needs a \"type\"");
        }
        std::string typeName = j["type"].get<std::string>();
        // Set before the lookup so that an unknown class is still named in the message.
        component_ = typeName;
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type || !type->isComponent) Fail("unknown component type");
        Component* comp = nullptr;
        // The GameObject already has its transform, so the entry configures that one and attaches
        // no second.
        if (typeName == "Transform") {
            comp = &go.transform();
        } else {
            if (!type->factory) Fail("component type is abstract");
            std::unique_ptr<Object> o = type->factory();
            // The cast relies on the isComponent check above. The factory's pointer passes
            // straight from one owner to the next.
            std::unique_ptr<Component> c(static_cast<Component*>(o.release()));
            // Attached before its fields are read: from here the component belongs to the object
            // tree, so a bad field further down is cleaned up along with the root.
            comp = go.Attach(std::move(c));
        }
        // A class with a field named "id" authors that field under the key; such a component has no
        // reference id of its own.
        const bool idIsField = IdIsField(j);
        if (auto id = j.find("id"); id != j.end() && !idIsField) {
            field_ = "id";
            Register(*id, comp);
        }
        if (auto en = j.find("enabled"); en != j.end()) {
            field_ = "enabled";
            bool e = true;
            FieldCodec<bool>::Read(*en, e, *this);
            comp->SetEnabled(e);
        }
        // With a field named "id", the key must reach ReadFields like any other; otherwise it has
        // been used as the reference id and is skipped there.
        if (idIsField)
            ReadFields(*type, comp, j, {"type", "enabled"});
        else
            ReadFields(*type, comp, j, {"type", "id", "enabled"});
        // Looks at the JSON and not at the component, so a default value set by the class does not
        // satisfy a required field.
        RequireFields(*type, j);
        // Cleared so that faults in the children built next are not blamed on this component.
        component_.clear();
    }

    // A field marked required must be authored, and not as null (its reference is checked with
    // the others once the file is built).
    void RequireFields(const TypeInfo& type, const Json& j) {
        type.ForEachField([&](const TypeInfo&, const FieldInfo& f) {
            if (!(f.flags & kFieldRequired)) return;
            auto it = j.find(f.name);
            if (it != j.end() && !it->is_null()) return;
            field_ = f.name;
            Fail("required field is not set");
        });
        field_.clear();
    }

    // A layer by number (0-31) or by a name of the physics settings' layer table.
    void ReadLayer(const Json& v, GameObject& go) {
        if (v.is_string()) {
            int layer = LayerMask::NameToLayer(v.get<std::string>());
            if (layer < 0) Fail("unknown layer \"" + v.get<std::string>() + "\"");
            go.layer = layer;
            return;
        }
        FieldCodec<int>::Read(v, go.layer, *this);
        // The number is already stored when it is checked; that does no lasting harm because a
        // failure discards the whole tree.
        if (go.layer < 0 || go.layer >= kLayerCount) Fail("a layer is a number from 0 to 31 or a layer name");
    }

    void ReadTransform(const Json& v, Transform& t) {
        if (!v.is_object()) Fail("expected {\"position\", \"rotation\", \"scale\"}");
        for (auto& [key, value] : v.items()) {
            // Replaces the plain "transform" set by Build, so a message names the part, such as
            // 'transform.scale'.
            field_ = "transform." + key;
            if (key == "position") {
                // Each part is written back separately, so a part missing from the JSON leaves the
                // transform's current value alone.
                Vector3 position = t.localPosition();
                FieldCodec<Vector3>::Read(value, position, *this);
                t.SetLocalPosition(position);
            } else if (key == "rotation") {
                Quaternion rotation = t.localRotation();
                FieldCodec<Quaternion>::Read(value, rotation, *this);
                t.SetLocalRotation(rotation);
            } else if (key == "scale") {
                // A single number scales evenly: 2 becomes (2, 2, 2).
                if (value.is_number()) {
                    float s = codec_detail::Number(value, *this);
                    t.SetLocalScale({s, s, s});
                } else {
                    Vector3 scale = t.localScale();
                    FieldCodec<Vector3>::Read(value, scale, *this);
                    t.SetLocalScale(scale);
                }
            } else {
                Fail("unknown key of a transform");
            }
        }
        field_.clear();
    }

    // Puts a scope in front of every id and reference in a copied template: with "door/", the id
    // "hinge" and {"ref": "hinge"} both become "door/hinge", so they still match. It must run once
    // per copy, since a second pass would prefix again.
    static void Prefix(Json& j, const std::string& prefix) {
        if (j.is_object()) {
            // An object with a string "ref" and at most one more key, as "component" would be, is
            // taken for a reference. A larger one is treated as ordinary data and searched
            // further.
            if (auto r = j.find("ref"); r != j.end() && r->is_string() && j.size() <= 2) {
                *r = prefix + r->get<std::string>();
                return;
            }
            if (auto id = j.find("id"); id != j.end() && id->is_string() && !IdIsField(j))
                *id = prefix + id->get<std::string>();
            // "id" has been dealt with above and "instance" is a file path, not an id.
            for (auto& [k, v] : j.items())
                if (k != "id" && k != "instance") Prefix(v, prefix);
        } else if (j.is_array()) {
            for (auto& v : j) Prefix(v, prefix);
        }
    }

    // A component whose class has a field named "id": the key is that field, not a reference id.
    static bool IdIsField(const Json& component) {
        // An entry without a "type", such as an object of the tree, has an ordinary reference id.
        // Prefix, BuildComponent and TreeWriter must agree on this rule, or references to such
        // components would break.
        auto t = component.find("type");
        if (t == component.end() || !t->is_string()) return false;
        const TypeInfo* type = TypeRegistry::Find(t->get<std::string>());
        return type && type->isComponent && type->FindField("id");
    }

    static void MergeTransform(Json& tree, const Json& t) {
        Json& dst = tree["transform"];
        if (!dst.is_object()) dst = Json::object();
        if (t.is_object())
            for (auto& [k, v] : t.items()) dst[k] = v;
        else
            dst = t;  // let the builder report the fault
    }

    // Merges one entry of "overrides" into the expanded tree. The path is made of child names, not
    // ids, and an empty path means the template's root. Nested instances are already expanded, so
    // a path can reach into them.
    void ApplyPatch(const Json& instance, Json& tree, const std::string& childPath, const Json& patch) {
        Json* node = &tree;
        std::string rest = childPath;
        while (!rest.empty()) {
            // "Body/Wheel" gives the part "Body" and leaves "Wheel"; the next round finds no
            // slash, takes "Wheel" and leaves nothing, which ends the loop. Among children of the
            // same name the first is taken.
            size_t slash = rest.find('/');
            std::string part = rest.substr(0, slash);
            rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
            Json* next = nullptr;
            if (auto ch = node->find("children"); ch != node->end())
                for (auto& c : *ch)
                    if (c.value("name", std::string()) == part) {
                        next = &c;
                        break;
                    }
            if (!next) FailAt(instance, "overrides", "no child \"" + childPath + "\" in the template");
            node = next;
        }
        if (!patch.is_object()) FailAt(instance, "overrides", "expected an object for \"" + childPath + "\"");
        for (auto& [key, value] : patch.items()) {
            if (key == "active" || key == "name" || key == "tag" || key == "layer") {
                (*node)[key] = value;
            } else if (key == "transform") {
                MergeTransform(*node, value);
            } else {
                // Any other key is a component class, compared with the exact "type" text; a
                // derived class does not match here. Of two components of that class the first is
                // patched.
                Json* comp = nullptr;
                if (auto cs = node->find("components"); cs != node->end())
                    for (auto& c : *cs)
                        if (c.value("type", std::string()) == key) {
                            comp = &c;
                            break;
                        }
                if (!comp) FailAt(instance, "overrides", "\"" + childPath + "\" has no component " + key);
                if (!value.is_object()) FailAt(instance, "overrides", "expected the fields of " + key);
                // Each field is replaced as a whole, so overriding a list gives the full new list
                // and does not add to the old one.
                for (auto& [f, fv] : value.items()) (*comp)[f] = fv;
            }
        }
    }

    Engine& engine_;
    AssetStore& store_;
    // The file that messages name; it follows the template being expanded or the marks met while
    // building.
    std::string file_;
    bool copy_;
    // Names from the root down to the object being built; Build pushes and pops them in pairs.
    std::vector<std::string> path_;
    std::string component_;
    std::string field_;
    // Plain pointers without ownership; the entries are used until ResolveFixups has run.
    std::unordered_map<std::string, Object*> ids_;
    std::vector<Fixup> fixups_;
    std::vector<GameObject*> roots_;
    int anonymous_ = 0;
    size_t copied_ = 0;  // objects copied out of templates into this file
};

// --- writing trees back to JSON (copies) ---
class TreeWriter final : public FieldWriter {
public:
    TreeWriter(Engine& engine, const GameObject& root) : engine_(engine) {
        int n = 0;
        // Numbers the whole tree before anything is written, so a reference can name an object
        // that comes later. The order is object, its components, then its children: a root with a
        // transform and one more component takes #0, #1 and #2, and its first child #3.
        std::function<void(const GameObject&)> number = [&](const GameObject& g) {
            local_[g.Id().index] = {g.Id(), "#" + std::to_string(n++)};
            for (const auto& c : g.components()) local_[c->Id().index] = {c->Id(), "#" + std::to_string(n++)};
            for (Transform* ch : g.transform().children()) number(ch->gameObject());
        };
        number(root);
    }

    // Chooses how a pointer is written, the first fit winning: inside the tree by local id, then
    // as an asset path, then as a template path, then as a live object. The target must not be
    // null. The local case comes first so that a copy refers to its own parts and not to the
    // original's.
    Json WriteRef(Object* target) override {
        // The table is keyed by index alone, so the full id is compared as well; an object with
        // the same index but another generation is not part of this tree.
        if (auto it = local_.find(target->Id().index); it != local_.end() && it->second.first == target->Id()) {
            // A component written with no id of its own (a transform, or a class whose "id" key is
            // a field) is reached through its object.
            auto* c = dynamic_cast<Component*>(target);
            if (c && c->Type() && (c == &c->gameObject().transform() || c->Type()->FindField("id")))
                return Json{{"ref", local_[c->gameObject().Id().index].second}, {"component", c->Type()->name}};
            return Json{{"ref", it->second.second}};
        }
        if (auto* a = dynamic_cast<Asset*>(target); a && !a->assetPath.empty()) return Json{{"asset", a->assetPath}};
        if (auto* g = dynamic_cast<GameObject*>(target)) {
            std::string t = engine_.assets().TemplatePathOf(*g);
            if (!t.empty()) return Json{{"template", t}};
        }
        // The index and generation lead back to the same running object, so this form serves a
        // copy made in memory; Builder accepts it only in copy mode.
        return Json{{kObjectKey, Json::array({target->Id().index, target->Id().generation})}};
    }

    // Writes g and its descendants in the form Build reads.
    Json Object(const GameObject& g) {
        Json j;
        j["id"] = local_[g.Id().index].second;
        j["name"] = g.name;
        j["tag"] = g.tag;
        j["layer"] = g.layer;
        j["active"] = g.activeSelf();
        const Transform& t = g.transform();
        const Vector3& p = t.localPosition();
        const Quaternion& r = t.localRotation();
        const Vector3& s = t.localScale();
        j["transform"] = {{"position", {p.x, p.y, p.z}}, {"rotation", {r.x, r.y, r.z, r.w}}, {"scale", {s.x, s.y, s.z}}};
        Json comps = Json::array();
        for (const auto& c : g.components()) {
            const TypeInfo* type = c->Type();
            // Unregistered classes have no authored form; the transform is written above.
            if (!type || c.get() == &g.transform()) continue;
            Json cj;
            cj["type"] = type->name;
            // If the class has a field named "id", the loop below overwrites this value with the
            // field's. That is why WriteRef reaches such a component through its object.
            cj["id"] = local_[c->Id().index].second;
            cj["enabled"] = c->enabled();
            type->ForEachField([&](const TypeInfo& declaring, const FieldInfo& f) {
                // Transient fields and fields without a writer are left out, so a copy starts with
                // the values its factory gives them.
                if (!f.write || (f.flags & kFieldTransient)) return;
                void* self = declaring.fromObject(c.get());
                cj[f.name] = f.write(self, *this);
            });
            comps.push_back(std::move(cj));
        }
        j["components"] = std::move(comps);
        Json ch = Json::array();
        for (Transform* c : t.children()) ch.push_back(Object(c->gameObject()));
        j["children"] = std::move(ch);
        return j;
    }

private:
    Engine& engine_;
    std::unordered_map<uint32_t, std::pair<ObjectId, std::string>> local_;
};

// Runs one build step by step and turns its faults into text. Json::exception covers values of the
// wrong kind that the library itself rejects. Either fault ends in Cleanup and false, so the
// caller gets no half-built tree.
template <class Fn>
bool Guard(Builder& b, std::string& error, Fn fn) {
    try {
        fn();
        return true;
    } catch (const LoadError& e) {
        error = e.message;
    } catch (const Json::exception& e) {
        error = std::string("malformed data: ") + e.what();
    }
    b.Cleanup();
    return false;
}

}  // namespace

// Builds every root of a scene file. roots is written only on success and is otherwise left as it
// was.
bool BuildScene(Engine& engine, const std::string& scenePath, std::vector<GameObject*>& roots, std::string& error) {
    const Json* doc = engine.assets().Document(scenePath, error);
    if (!doc) return false;
    std::string file = engine.assets().Resolve(scenePath).string();
    Builder b(engine, file);
    bool ok = Guard(b, error, [&] {
        if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array())
            b.Fail("field 'objects': expected an array of objects");
        for (const auto& o : (*doc)["objects"]) {
            Json root = o;  // the document stays as read: a reload builds from it again
            // One builder serves all roots, so ids must be unique across the file and the copy
            // ceiling applies to the file as a whole.
            b.ExpandInPlace(root, 0);
            b.Build(root, nullptr);
        }
        // Outside the loop, so objects under different roots can refer to each other in either
        // direction.
        b.ResolveFixups();
    });
    if (ok) roots = b.roots();
    return ok;
}

// The document itself is the root object, and that root may be an instance of another template.
// Null means failure, with the reason in error.
GameObject* BuildTemplate(Engine& engine, const std::string& templatePath, std::string& error) {
    const Json* doc = engine.assets().Document(templatePath, error);
    if (!doc) return nullptr;
    Builder b(engine, engine.assets().Resolve(templatePath).string());
    GameObject* root = nullptr;
    bool ok = Guard(b, error, [&] {
        Json tree = *doc;
        b.ExpandInPlace(tree, 0);
        root = b.Build(tree, nullptr);
        b.ResolveFixups();
    });
    return ok ? root : nullptr;
}

Json SerializeTree(Engine& engine, const GameObject& root) {
    TreeWriter w(engine, root);
    return w.Object(root);
}

// Copies a tree by writing it to JSON and building that again. No expansion is needed because the
// written tree holds no instances. References inside the tree lead to the copies, and those
// leaving it keep their old targets.
GameObject* CloneTree(Engine& engine, const GameObject& original, std::string& error) {
    Json j = SerializeTree(engine, original);
    Builder b(engine, "copy of " + original.name, true);
    GameObject* root = nullptr;
    bool ok = Guard(b, error, [&] {
        root = b.Build(j, nullptr);
        b.ResolveFixups();
    });
    return ok ? root : nullptr;
}

// Builds an asset from its document. error must be empty on entry, because any text in it at the
// end counts as failure and drops the asset.
std::unique_ptr<Asset> BuildAsset(Engine& engine, const Json& doc, const std::string& file, std::string& error) {
    Builder b(engine, file);
    std::unique_ptr<Asset> asset;
    Guard(b, error, [&] {
        // A class with a field of its own named "type" is named under "class" instead.
        const char* classKey = doc.is_object() && doc.contains("class") ? "class" : "type";
        if (!doc.is_object() || !doc.contains(classKey) || !doc[classKey].is_string())
            b.Fail("field 'type': an asset names its class");
        std::string typeName = doc[classKey].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type || !type->isAsset || !type->factory)
            b.Fail(std::string("field '") + classKey + "': unknown asset class " + typeName);
        std::unique_ptr<Object> o = type->factory();
        asset.reset(static_cast<Asset*>(o.release()));
        b.SetComponentContext(typeName);
        // Only the key that named the class is reserved, so under "class" a "type" key is read as
        // a field.
        b.ReadFields(*type, asset.get(), doc, {classKey});
        // An asset's document registers no ids, so any {"ref"} in it fails here as dangling;
        // assets point to other assets and to templates.
        b.ResolveFixups();
    });
    // The asset is not among the builder's roots, so Cleanup does not touch it and it is released
    // here.
    if (!error.empty()) asset.reset();
    return asset;
}

// Reads a struct nested in a field. The builder's field_ still names the outer field, so the
// messages here carry the inner key themselves.
void ReadStruct(const TypeInfo& type, void* self, const Json& v, FieldReader& r) {
    if (!v.is_object()) r.Fail("expected an object of " + type.name + " fields");
    for (auto& [key, value] : v.items()) {
        const TypeInfo* declaring = nullptr;
        const FieldInfo* f = type.FindField(key, &declaring);
        if (!f) r.Fail("unknown field \"" + key + "\" of " + type.name);
        if (!f->read || (f->flags & kFieldTransient)) r.Fail("field \"" + key + "\" cannot be authored");
        f->read(self, value, r);
    }
}

Json WriteStruct(const TypeInfo& type, const void* self, FieldWriter& w) {
    // Starts as an object so that a struct with nothing to write becomes {} and not null, which
    // ReadStruct would refuse.
    Json j = Json::object();
    type.ForEachField([&](const TypeInfo&, const FieldInfo& f) {
        if (f.write && !(f.flags & kFieldTransient)) j[f.name] = f.write(self, w);
    });
    return j;
}

namespace codec_detail {
const char* KindName(const Json& v) { return v.type_name(); }
void Expected(FieldReader& r, const char* what, const Json& v) {
    r.Fail(std::string("expected ") + what + ", found " + KindName(v));
    std::abort();  // Fail never returns
}
float Number(const Json& v, FieldReader& r) {
    if (!v.is_number()) Expected(r, "a number", v);
    double d = v.get<double>();
    // The range is checked while the value is still a double: 1e39 is finite there but lies beyond
    // the largest float, about 3.4e38, and converting it would be undefined.
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) r.Fail("number out of range");
    return static_cast<float>(d);
}
}  // namespace codec_detail

}  // namespace engine
