#pragma once
// Components and their engine callbacks. The order of the callbacks is enforced in one place,
// engine/core/engine.cpp; this header only declares them.
//
//   Awake        once, when the object first becomes active in the hierarchy
//   OnEnable     every time the component becomes active and enabled
//   Start        once, before the component's first fixed step or frame update
//   FixedUpdate  every fixed step (0.02 s of game time), before the physics step
//   Update       every frame, by execution order (lower first)
//   LateUpdate   every frame after routines and tweens
//   OnDisable    when it stops being active and enabled, and before OnDestroy
//   OnDestroy    once, when it or its object is destroyed
// Only classes that override Update / LateUpdate / FixedUpdate join those per-frame lists.
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/routine/routine.h"

#include <type_traits>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Collider;
class Collider2D;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    // The CallbackFlags its class overrides.
    uint32_t callbacks() const { return callbacks_; }
    // Type() as remembered when it was attached: no registry lookup.
    const TypeInfo* registeredType() const { return type_; }

    template <class T>
    T* GetComponent() const;

    // Starts a routine owned by this component: it runs at once up to its first wait, and stops when
    // the component is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Physics contacts, delivered after each physics step: enters before exits, in hierarchy order.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;     // OnDestroy ran or Destroy was requested
    bool destroyQueued_ = false;
    uint64_t sequence_ = 0;      // creation order: breaks ties between equal execution orders
    uint32_t callbacks_ = 0;     // CallbackFlags of the most derived class
    const TypeInfo* type_ = nullptr;  // of the most derived class, when registered
    template <class T>
    friend T* ComponentAs(Component* c);
    bool inList_[3] = {false, false, false};
};

// The component as a T, or null. Component lookups run many times a frame, so they test ancestry in
// the type registry when both classes are registered and fall back to dynamic_cast otherwise
// (interfaces, classes registered nowhere such as test doubles).
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else if constexpr (std::is_base_of_v<Component, T>) {
        static const TypeInfo* wanted = nullptr;
        if (!wanted) wanted = TypeRegistry::Of<T>();
        if (wanted && c->type_) return c->type_->IsA(*wanted) ? static_cast<T*>(c) : nullptr;
        return dynamic_cast<T*>(c);
    } else {
        return dynamic_cast<T*>(c);
    }
}

// Compile-time test of which per-frame callbacks (and OnTriggerStay) a class overrides.
template <class T>
constexpr uint32_t CallbackFlagsOf() {
    uint32_t f = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) f |= kCallsUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) f |= kCallsLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) f |= kCallsFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>) f |= kCallsTriggerStay;
    return f;
}

}  // namespace engine
