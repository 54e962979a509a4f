/*
 * Passes the per-frame call on to the hero's attacker, if one is set, and registers the references
 * that are authored on the hero, which leaves out location.
 */
#include "player/player_component.h"

#include "engine/anim/animator.h"
#include "engine/core/register.h"
#include "engine/physics/character_controller.h"
#include "player/abilities_component.h"
#include "player/attacker_component.h"

namespace Vornel {

void PlayerComponent::Upd() {
    if (AttackerComponent* a = attacker.Get()) a->Upd();
}

SG_TYPE(PlayerComponent, engine::Component) {
    SG_FIELD(soulPoint);
    SG_FIELD(Anim);
    SG_FIELD(Char);
    SG_FIELD(attacker);
    SG_FIELD(abilities);
    SG_FIELD(weaponPoint);
}

}  // namespace Vornel
