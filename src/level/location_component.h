#pragma once
// One location of the level: an arena bounded by box volumes (triggers on the location's own
// object), with its enemies, gates and boss. Entering an open location makes it the hero's current
// one and starts a level in analytics; leaving its last volume fails that level ("run_away"),
// resets every location of the level and heals the hero.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <vector>

namespace Vornel {

class EnemyComponent;
class GatesComponent;
class PlayerComponent;
class PlayerData;
class TeleportComponent;
class TriggerListenerComponent;

class LocationComponent final : public engine::Component {
public:
    int number = 0;
    engine::Ref<TriggerListenerComponent> toucher;
    std::vector<engine::Ref<EnemyComponent>> enemies;
    engine::Ref<PlayerComponent> Player;
    // One entry per box volume the hero is inside.
    std::vector<engine::Ref<engine::GameObject>> playersTouched;
    std::vector<engine::Ref<GatesComponent>> gates;
    engine::Ref<EnemyComponent> boss;
    engine::Ref<TeleportComponent> teleport;
    bool cleared = false;  // unread
    engine::Ref<PlayerData> player;

    void PreStart(PlayerComponent& hero, PlayerData& playerData);
    void Touched(engine::Transform* target);
    void Detouched(engine::Transform* target);
    // Forgets the hero's volumes and resets every enemy of the location.
    void Respawn();

    // soulsInAltar has reached the location's number.
    bool IsOpen() const;
};

}  // namespace Vornel
