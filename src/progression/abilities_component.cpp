/*
 * Small helpers for the hero's ability objects: SetRadius resizes the sphere of a trigger, and
 * Play starts an effect together with the particle systems below it. Both accept null and then do
 * nothing. The registration ties each field to its name by hand.
 */
#include "progression/abilities_component.h"

#include "engine/core/register.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "framework/physics_listeners.h"

namespace Vornel {

void AbilitiesComponent::SetRadius(TriggerListenerComponent* toucher, float radius) {
    if (!toucher) return;
    // A toucher without a sphere collider keeps its shape.
    if (auto* sphere = toucher->GetComponent<engine::SphereCollider>()) sphere->radius = radius;
}

void AbilitiesComponent::Play(engine::ParticleSystem* effect) {
    if (!effect) return;
    // Activated before the search and the playing, so that an effect kept inactive can be found
    // and started.
    effect->gameObject().SetActive(true);
    for (engine::ParticleSystem* p : effect->gameObject().GetComponentsInChildren<engine::ParticleSystem>()) p->Play();
}

SG_TYPE(AbilitiesComponent, engine::Component) {
    t.Field("vortexEffect", &AbilitiesComponent::vortexEffect);
    t.Field("stampEffect", &AbilitiesComponent::stampEffect);
    t.Field("healEffect", &AbilitiesComponent::healEffect);
    t.Field("stampToucher", &AbilitiesComponent::stampToucher);
    t.Field("vortexToucher", &AbilitiesComponent::vortexToucher);
    t.Field("aura", &AbilitiesComponent::aura);
    t.Field("auraToucher", &AbilitiesComponent::auraToucher);
    t.Field("levelUpEffect", &AbilitiesComponent::levelUpEffect);
    t.Field("agilityUp", &AbilitiesComponent::agilityUp);
    t.Field("strengthUp", &AbilitiesComponent::strengthUp);
    t.Field("staminaUp", &AbilitiesComponent::staminaUp);
}

}  // namespace Vornel
