/*
 * Helpers for the hero's ability effects and contact volumes, beside the references to them; both
 * are static and use only what they are given.
 */
#include "player/abilities_component.h"

#include "engine/core/register.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "framework/physics_listeners.h"

namespace Vornel {

void AbilitiesComponent::SetRadius(TriggerListenerComponent* toucher, float radius) {
    if (!toucher) return;
    // A volume without a sphere collider is left as it is.
    if (auto* sphere = toucher->GetComponent<engine::SphereCollider>()) sphere->radius = radius;
}

void AbilitiesComponent::Play(engine::ParticleSystem* effect) {
    if (!effect) return;
    // Switched on before its particle systems are collected and played, so a hidden effect becomes
    // visible. Nothing here hides it again afterwards.
    effect->gameObject().SetActive(true);
    for (engine::ParticleSystem* p : effect->gameObject().GetComponentsInChildren<engine::ParticleSystem>()) p->Play();
}

SG_TYPE(AbilitiesComponent, engine::Component) {
    SG_FIELD(vortexEffect);
    SG_FIELD(stampEffect);
    SG_FIELD(healEffect);
    SG_FIELD(stampToucher);
    SG_FIELD(vortexToucher);
    SG_FIELD(aura);
    SG_FIELD(auraToucher);
    SG_FIELD(levelUpEffect);
    SG_FIELD(agilityUp);
    SG_FIELD(strengthUp);
    SG_FIELD(staminaUp);
}

}  // namespace Vornel
