#pragma once
// Notices the hero: the hero entering the aggro volume turns the enemy's whole aggro group angry
// in that same moment. Anger ends only with the enemy's reset.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <vector>

namespace Vornel {

class EnemyComponent;
class TriggerListenerComponent;

class EnemyAngryComponent final : public engine::Component {
public:
    engine::Ref<EnemyComponent> enemy;
    engine::Ref<TriggerListenerComponent> angryToucher;
    bool angry = false;  // unread: the enemy's own flag is the state
    // Every enemy within the group radius, this one included; worked out with the level layout.
    std::vector<engine::Ref<EnemyComponent>> group;
    engine::Ref<engine::GameObject> target;

    void PreStart(engine::GameObject& hero);
    void PlayerTouched(engine::Transform* obj);
};

}  // namespace Vornel
