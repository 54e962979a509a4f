#pragma once
// Souls, the altar and the difficulty stages. A boss of a location whose soul is not yet in the
// altar leaves the next soul, which flies into the hero's hands; once the hero stands in no
// location the soul flies onto the next free place of the altar. Four souls open the altar's
// teleport; stepping in offers the next stage, and accepting raises `difficulty`, empties the
// altar, saves and restarts the game, in which the hero arrives through that teleport.
//
// Timeline of the arrival (first start of a stage): 0 s the hero grows out of the altar teleport,
// 1 s it runs to the start point, 2 s it takes control and the teleport shrinks away, 3 s the souls
// of the previous stage vanish from the altar.
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "framework/game_system.h"

#include <vector>

namespace engine::ui {
class Image;
}

namespace Vornel {

class EnemyComponent;
class NextStageScreen;
class SoulComponent;

class SoulsSystem final : public GameSystem {
public:
    std::vector<engine::Ref<SoulComponent>> souls;  // templates: soul i is made from entry i
    engine::Ref<engine::ui::Image> teleportBG;      // darkened over the stage change
    bool seting = false;                            // a soul is flying onto the altar
    engine::Ref<NextStageScreen> screen;

    void OnInit() override;
    void OnUpdate() override;
    void EnemyDied(EnemyComponent* enemy);
    void SoulSet();
    void Teleport();
    void Touched(engine::Transform* target);
    void DeTouched(engine::Transform* target);
    void NextStage();
    void Teleported();
    void TeleportingIn();
    void TeleportedIn();
    void TeleportOff();
    void AltarOff();

private:
    engine::GameObject* AltarTeleport() const;
    bool IsHero(const engine::Transform* target) const;
    engine::Routine Arrival();
    engine::Routine Delivery();
    engine::Routine StageChange();
};

}  // namespace Vornel
