#pragma once
// Contact relays: a component on an object whose contacts matter turns the engine's contact
// callbacks into events carrying scene nodes (the other object's transform, and the relay's own).
// The relays filter nothing: which objects touch is the layer matrix's business, and subscribers
// test what they receive. An event without subscribers is simply not fired.
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Vornel {

// The relay the game uses: one- and two-argument (other, self) events. Within one callback the
// one-argument event fires first only for a beginning solid collision; otherwise the
// two-argument one fires first.
class TriggerListenerComponent : public engine::Component {
public:
    engine::Event<engine::Transform*, engine::Transform*> CollisionEnterEvent2;
    engine::Event<engine::Transform*, engine::Transform*> CollisionExitEvent2;
    engine::Event<engine::Transform*> CollisionEnterEvent;
    engine::Event<engine::Transform*> CollisionExitEvent;
    engine::Event<engine::Transform*, engine::Transform*> TriggerEnterEvent2;
    engine::Event<engine::Transform*, engine::Transform*> TriggerExitEvent2;
    engine::Event<engine::Transform*> TriggerEnterEvent;
    engine::Event<engine::Transform*> TriggerExitEvent;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

// Framework relay with one-argument events only.
class CollisionListener : public engine::Component {
public:
    engine::Event<engine::Transform*> CollisionEnterEvent;
    engine::Event<engine::Transform*> CollisionExitEvent;
    engine::Event<engine::Transform*> TriggerEnterEvent;
    engine::Event<engine::Transform*> TriggetExitEvent;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

// The same for 2D contacts. The engine's 2D colliders meet only as triggers, so the two collision
// events never fire.
class CollisionListener2D : public engine::Component {
public:
    engine::Event<engine::Transform*> CollisionEnterEvent2D;
    engine::Event<engine::Transform*> CollisionExitEvent2D;
    engine::Event<engine::Transform*> TriggerEnterEvent2D;
    engine::Event<engine::Transform*> TriggetExitEvent2D;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace Vornel
