#include "player/player_component.h"

#include "engine/anim/animator.h"
#include "engine/core/register.h"
#include "engine/physics/character_controller.h"
#include "level/location_component.h"
#include "player/attacker_component.h"
#include "progression/abilities_component.h"

namespace Vornel {

void PlayerComponent::Upd() {
    if (AttackerComponent* a = attacker.Get()) a->Upd();
}

SG_TYPE(PlayerComponent, engine::Component) {
    t.Field("soulPoint", &PlayerComponent::soulPoint);
    t.Field("Anim", &PlayerComponent::Anim);
    t.Field("Char", &PlayerComponent::Char);
    t.Field("attacker", &PlayerComponent::attacker);
    t.Field("abilities", &PlayerComponent::abilities);
    t.Field("location", &PlayerComponent::location, engine::kFieldTransient);
    t.Field("weaponPoint", &PlayerComponent::weaponPoint);
}

}  // namespace Vornel
