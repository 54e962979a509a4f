#pragma once
#include "engine/core/component.h"
#include "engine/core/transform.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

class Engine;

class GameObject final : public Object {
public:
    // Components go last to first, the transform last: a component's destructor may still read it.
    ~GameObject() override {
        while (!components_.empty()) components_.pop_back();
    }
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() const { return *transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs Awake/OnEnable or OnDisable over the subtree whose hierarchy activity changes.
    void SetActive(bool value);
    bool CompareTag(const std::string& t) const { return tag == t; }
    bool isPersistent() const { return persistent_; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* p = ComponentAs<T>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* p = ComponentAs<T>(c.get())) out.push_back(p);
        return out;
    }
    // Depth-first, this object first; inactive children only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const {
        // The search starts at this object itself and ignores activity.
        for (Transform* t = transform_; t; t = t->parent())
            if (auto* p = t->gameObject().GetComponent<T>()) return p;
        return nullptr;
    }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c), CallbackFlagsOf<T>());
        return raw;
    }
    // Adds a component made elsewhere (the loader's factories).
    // `callbacks` defaults to what the type registry knows of the class.
    Component* Attach(std::unique_ptr<Component> component, uint32_t callbacks = kCallbacksFromRegistry);
    static constexpr uint32_t kCallbacksFromRegistry = 0xffffffffu;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The engine that made this object.
    Engine& engine() const { return *engine_; }

private:
    friend class Engine;
    friend class Component;
    friend class Transform;
    explicit GameObject(Engine& engine, std::string objectName);
    void CollectComponents(std::vector<Component*>& out, bool includeInactive,
                           const std::type_info* only) const;

    Engine* engine_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // false until the object joins the live hierarchy
    bool persistent_ = false;
    bool destroyQueued_ = false;
    size_t ownedAt_ = 0;  // place in the engine's owning list
    bool inScene_ = false;  // false for templates and objects under construction
};

// Defined here because it needs the complete GameObject. The component must already be attached to
// an object.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // An object outside the live hierarchy has activeInHierarchy_ false whatever its own flag
    // says, so the inScene_ test keeps the contents of templates searchable.
    if (!includeInactive && !activeInHierarchy_ && inScene_) return nullptr;
    if (auto* p = GetComponent<T>()) return p;
    for (Transform* c : transform_->children()) {
        GameObject& go = c->gameObject();
        // Skipping an inactive child skips its whole subtree, so active grandchildren beneath it
        // are not found either.
        if (!includeInactive && !go.activeSelf()) continue;
        if (auto* p = go.GetComponentInChildren<T>(includeInactive)) return p;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    std::vector<const GameObject*> stack{this};
    // Depth-first with node before children, children in sibling order.
    auto visit = [&](auto& self, const GameObject& go) -> void {
        if (!includeInactive && !go.activeSelf()) return;
        for (const auto& c : go.components_)
            if (auto* p = ComponentAs<T>(c.get())) out.push_back(p);
        for (Transform* ch : go.transform_->children()) self(self, ch->gameObject());
    };
    // When the start is in the scene but inactive in the hierarchy, nothing is visited and the
    // result is empty.
    if (includeInactive || activeInHierarchy_ || !inScene_) visit(visit, *this);
    return out;
}

}  // namespace engine
