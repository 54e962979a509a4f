#pragma once
// A cage holding one of the two characters. It counts the live monsters inside its zone, knows
// when the hero stands at its door, shows the matching hint over itself and opens once the hero is
// at the door of an empty zone. NPCsRescuingSystem drives it; the teleport is that system's.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "framework/npc_type.h"

#include <vector>

namespace Vornel {

class EnemyComponent;
class GameData;
class TriggerListenerComponent;

class CageComponent final : public engine::Component {
public:
    engine::Ref<engine::Transform> NPCPoint;  // the caged character is its first child
    NPCType type = NPCType::master;
    std::vector<engine::Ref<EnemyComponent>> enemies;
    bool opened = false;
    engine::Ref<TriggerListenerComponent> enemyToucher;
    engine::Ref<TriggerListenerComponent> playerToucher;
    int enemiesCount = 0;
    engine::Ref<engine::Transform> canvas;  // the hint panel, placed over the cage on screen
    engine::Ref<engine::GameObject> killMonsters;
    engine::Ref<engine::GameObject> help;
    engine::Ref<engine::GameObject> openTheCage;
    engine::Ref<GameData> game;
    bool playerTouched = false;

    void PreStart(GameData& gameData, bool isOpened);
    void EnemyTouched(engine::Transform* other);
    void EnemyDetouched(engine::Transform* other);
    void PlayerTouched(engine::Transform* target);
    void PlayerDetouched(engine::Transform* target);
    void OpenCage();
    void Upd();

    void Start() override;

private:
    bool IsHero(const engine::Transform* target) const;
};

}  // namespace Vornel
