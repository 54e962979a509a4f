/*
 * Forwards the engine's solid and trigger contact callbacks to events, handing over the address of
 * the other object's transform. The pointers are plain, so a subscriber that stores one must allow
 * for the node being destroyed later. No relay records who is touching, so a subscriber that
 * counts contacts has to pair enters with exits itself.
 */
#include "framework/physics_listeners.h"

#include "engine/core/register.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"

namespace Vornel {

void TriggerListenerComponent::OnCollisionEnter(const engine::Collision& collision) {
    CollisionEnterEvent.Invoke(&collision.transform());
    CollisionEnterEvent2.Invoke(&collision.transform(), &transform());
}

void TriggerListenerComponent::OnCollisionExit(const engine::Collision& collision) {
    // The pair event leads here but trails on enter, so state that a one-argument handler sets up
    // on enter and clears on exit is in place for both pair handlers.
    CollisionExitEvent2.Invoke(&collision.transform(), &transform());
    CollisionExitEvent.Invoke(&collision.transform());
}

void TriggerListenerComponent::OnTriggerEnter(engine::Collider& other) {
    TriggerEnterEvent2.Invoke(&other.transform(), &transform());
    TriggerEnterEvent.Invoke(&other.transform());
}

void TriggerListenerComponent::OnTriggerExit(engine::Collider& other) {
    TriggerExitEvent2.Invoke(&other.transform(), &transform());
    TriggerExitEvent.Invoke(&other.transform());
}

void CollisionListener::OnCollisionEnter(const engine::Collision& collision) {
    CollisionEnterEvent.Invoke(&collision.transform());
}

void CollisionListener::OnCollisionExit(const engine::Collision& collision) {
    CollisionExitEvent.Invoke(&collision.transform());
}

void CollisionListener::OnTriggerEnter(engine::Collider& other) { TriggerEnterEvent.Invoke(&other.transform()); }

void CollisionListener::OnTriggerExit(engine::Collider& other) { TriggetExitEvent.Invoke(&other.transform()); }

void CollisionListener2D::OnTriggerEnter2D(engine::Collider2D& other) {
    TriggerEnterEvent2D.Invoke(&other.transform());
}

void CollisionListener2D::OnTriggerExit2D(engine::Collider2D& other) {
    TriggetExitEvent2D.Invoke(&other.transform());
}

SG_TYPE(TriggerListenerComponent, engine::Component) {}
SG_TYPE(CollisionListener, engine::Component) {}
SG_TYPE(CollisionListener2D, engine::Component) {}

}  // namespace Vornel
