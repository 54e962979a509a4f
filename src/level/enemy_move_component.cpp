/*
 * Steers one enemy in two stages: the looker child snaps round to the hero, then the body turns
 * after it at a limited rate and walks along its own forward, so it curves when the hero
 * sidesteps. The damager's touched flag decides whether speed eases up or down.
 */
#include "level/enemy_move_component.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/physics/character_controller.h"
#include "framework/configs.h"
#include "framework/game_data.h"
#include "level/enemy_component.h"
#include "level/enemy_damager_component.h"
#include "util/my.h"

namespace Vornel {

void EnemyMoveComponent::PreStart(EnemyComponent& owner, engine::GameObject& hero, GameData& gameData) {
    enemy = &owner;
    target = &hero;
    game = &gameData;
    if (!looker) looker = &My::Looker("looker", &owner.transform());
}

void EnemyMoveComponent::Upd() {
    EnemyComponent* owner = enemy.Get();
    engine::Transform* look = looker.Get();
    if (!owner || !owner->data || !look || !target) return;
    const EnemyConfig& config = *owner->data;
    const float dt = engine::GetTime().deltaTime;
    const float f = owner->slow && game ? game->slowauraMove : 1.0f;
    engine::Transform& self = owner->transform();

    look->LookAt(target->transform().position());
    // Keeps the yaw alone, so a hero standing higher or lower does not tilt the enemy.
    look->SetEulerAngles({0, look->eulerAngles().y, 0});
    self.SetRotation(engine::RotateTowards(self.rotation(), look->rotation(), dt * config.rotationSpeed * f));

    const bool inReach = owner->damager && owner->damager->touched;
    // Closes the fraction dt of the gap per call: from 0 towards 4 with dt 0.02, speed becomes
    // 0.08.
    speed = engine::Lerp(speed, inReach ? 0.0f : config.moveSpeed, dt);
    engine::CharacterController* mover = owner->Char.Get();
    if (!mover) return;
    mover->Move(self.forward() * speed * dt * f);
    // The height must exceed one unslowed step, so that the move down does not end below 0: at
    // speed 4 and dt 0.02, nothing happens at 0.08 or lower.
    if (self.position().y > speed * dt) mover->Move(-self.up() * speed * dt * f);
}

SG_TYPE(EnemyMoveComponent, engine::Component) {
    SG_FIELD(enemy, engine::kFieldTransient);
    SG_FIELD(looker, engine::kFieldTransient);
    SG_FIELD(target, engine::kFieldTransient);
    SG_FIELD(speed, engine::kFieldTransient);
}

}  // namespace Vornel
