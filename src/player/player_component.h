#pragma once
// The hero's scene component: the hub through which the other parts reach the hero's pieces. Its
// mover is the engine's capsule character controller; PlayerControl moves it, the hero's attack
// and abilities hang from it.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {
class Animator;
class CharacterController;
}  // namespace engine

namespace Vornel {

class AttackerComponent;
class AbilitiesComponent;
class LocationComponent;

class PlayerComponent final : public engine::Component {
public:
    engine::Ref<engine::Transform> soulPoint;
    engine::Ref<engine::Animator> Anim;  // taken from the hero's model at the start of a run
    engine::Ref<engine::CharacterController> Char;
    // The attack and abilities parts are authored on the hero once their classes exist.
    engine::Ref<AttackerComponent> attacker;
    engine::Ref<AbilitiesComponent> abilities;
    // Kept by the locations and never authored, so not registered: the hero's part knows the
    // location class by name only.
    engine::Ref<LocationComponent> location;
    engine::Ref<engine::Transform> weaponPoint;

    // The attacker's per-frame update. PlayerControl drives the attacker itself, so nothing calls
    // this in the game.
    void Upd();
};

}  // namespace Vornel
