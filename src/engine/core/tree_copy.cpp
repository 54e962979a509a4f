/*
 * Copies a live object tree in two passes. The first makes the objects and components depth first
 * and notes each original with its copy; the second runs the registered field copiers, which can
 * ask Counterpart for the copy that stands for an original. Between them the notes are sorted,
 * because Counterpart finds entries by binary search. CopyStruct does the same field walk for one
 * plain struct, with the copier its caller passes.
 */
#include "engine/core/tree_copy.h"

#include "engine/core/engine.h"
#include "engine/core/field_codec.h"
#include "engine/log/log.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

namespace {

class TreeCopier final : public FieldCopier {
public:
    explicit TreeCopier(Engine& engine) : engine_(engine) {}

    // Objects first, fields once every copy exists: a reference may point anywhere in the tree.
    GameObject* Copy(const GameObject& original) {
        GameObject* root = CopyObject(original, nullptr);
        std::sort(copies_.begin(), copies_.end());
        for (const Pending& p : pending_) CopyFields(p);
        return root;
    }

    Object* Counterpart(Object* original) override {
        // A null second member sorts before any copy, so the search lands on the entry for
        // original itself. Null and objects outside the tree have no entry and come back
        // unchanged.
        auto it = std::lower_bound(copies_.begin(), copies_.end(), std::pair<const Object*, Object*>{original, nullptr});
        return it != copies_.end() && it->first == original ? it->second : original;
    }

private:
    struct Pending {
        const TypeInfo* type;
        const Component* original;
        Component* copy;
    };

    GameObject* CopyObject(const GameObject& g, GameObject* parent) {
        GameObject* go = engine_.CreateDetached(g.name);
        if (parent) engine_.ReparentTransform(go->transform(), &parent->transform());
        Remember(g, *go);
        Remember(g.transform(), go->transform());
        go->tag = g.tag;
        go->layer = g.layer;
        go->SetActive(g.activeSelf());
        // The new object already has its transform, so the pose is set on that one and the
        // component loop passes over the original's.
        const Transform& from = g.transform();
        Transform& to = go->transform();
        to.SetLocalPosition(from.localPosition());
        to.SetLocalRotation(glm::normalize(from.localRotation()));  // as the builder reads a rotation
        to.SetLocalScale(from.localScale());
        for (const auto& c : g.components()) {
            const TypeInfo* type = c->registeredType();
            // Unregistered classes have no authored form, so no copy either.
            if (!type || c.get() == &from) continue;
            if (!type->factory) {
                log::Error("Instantiate " + g.name + ": component " + type->name + " cannot be made; left out");
                continue;
            }
            std::unique_ptr<Object> made = type->factory();
            // Ownership passes from one unique_ptr to the other around the downcast, which holds
            // because type was taken from a component.
            Component* copy = go->Attach(std::unique_ptr<Component>(static_cast<Component*>(made.release())));
            copy->SetEnabled(c->enabled());
            Remember(*c, *copy);
            pending_.push_back({type, c.get(), copy});
        }
        for (Transform* child : from.children()) CopyObject(child->gameObject(), go);
        return go;
    }

    void Remember(const Object& original, Object& copy) { copies_.emplace_back(&original, &copy); }

    void CopyFields(const Pending& p) {
        p.type->ForEachField([&](const TypeInfo& declaring, const FieldInfo& f) {
            // Without a copier, as for transient fields, the member keeps what it had after
            // construction.
            if (!f.copy) return;
            // fromObject only adjusts the pointer to the declaring class; it does not change the object.
            Object* original = const_cast<Component*>(p.original);
            f.copy(declaring.fromObject(p.copy), declaring.fromObject(original), *this);
        });
    }

    Engine& engine_;
    std::vector<std::pair<const Object*, Object*>> copies_;  // sorted by original once all exist
    std::vector<Pending> pending_;
};

}  // namespace

GameObject* CopyTree(Engine& engine, const GameObject& original) { return TreeCopier(engine).Copy(original); }

// Passes both pointers on unadjusted, since plain structs have no fromObject; this relies on a
// registered base starting at the struct's own address.
void CopyStruct(const TypeInfo& type, const void* from, void* to, FieldCopier& c) {
    type.ForEachField([&](const TypeInfo&, const FieldInfo& f) {
        if (f.copy) f.copy(to, from, c);
    });
}

}  // namespace engine
