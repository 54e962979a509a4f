/*
 * Wakes an enemy group when the hero touches an aggro volume. PreStart stores the hero and listens
 * to the trigger; PlayerTouched filters the contacts and sets the flag on the group's enemies,
 * which EnemiesSystem checks before updating them.
 */
#include "level/enemy_angry_component.h"

#include "engine/core/register.h"
#include "framework/physics_listeners.h"
#include "level/enemy_component.h"

namespace Vornel {

void EnemyAngryComponent::PreStart(engine::GameObject& hero) {
    target = &hero;
    if (angryToucher)
        angryToucher->TriggerEnterEvent +=
            [self = engine::Ref<EnemyAngryComponent>(this)](engine::Transform* obj) {
                if (self) self->PlayerTouched(obj);
            };
}

void EnemyAngryComponent::PlayerTouched(engine::Transform* obj) {
    if (!enemy || enemy->angry || !obj || &obj->gameObject() != target.Get()) return;
    // The dead ones too: they stay still, since only living enemies update.
    for (const auto& member : group)
        if (member) member->angry = true;
}

SG_TYPE(EnemyAngryComponent, engine::Component) {
    SG_FIELD(enemy);
    SG_FIELD(angryToucher);
    SG_FIELD(angry);
    SG_FIELD(group);
    SG_FIELD(target, engine::kFieldTransient);
}

}  // namespace Vornel
