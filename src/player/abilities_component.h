#pragma once
// The abilities' pieces on the hero: the effects they play and the three contact volumes whose
// radius the ability levels set (slam, vortex, aura). The aura's volume sits on the aura object,
// so an aura not owned yet touches nobody.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
class ParticleSystem;
}

namespace Vornel {

class TriggerListenerComponent;

class AbilitiesComponent final : public engine::Component {
public:
    engine::Ref<engine::GameObject> vortexEffect;  // shown while spinning
    engine::Ref<engine::ParticleSystem> stampEffect;
    engine::Ref<engine::ParticleSystem> healEffect;
    engine::Ref<TriggerListenerComponent> stampToucher;
    engine::Ref<TriggerListenerComponent> vortexToucher;
    engine::Ref<engine::GameObject> aura;
    engine::Ref<TriggerListenerComponent> auraToucher;
    engine::Ref<engine::ParticleSystem> levelUpEffect;
    engine::Ref<engine::ParticleSystem> agilityUp;
    engine::Ref<engine::ParticleSystem> strengthUp;
    engine::Ref<engine::ParticleSystem> staminaUp;

    // Sets the radius of a contact volume's sphere.
    static void SetRadius(TriggerListenerComponent* toucher, float radius);
    // Plays an effect object: shows it and restarts every particle system in it.
    static void Play(engine::ParticleSystem* effect);
};

}  // namespace Vornel
