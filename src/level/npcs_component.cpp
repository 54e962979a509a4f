/*
 * Puts the master and the girl where a level start wants them: at the base when rescued, otherwise
 * inside a cage that is then shown and prepared. Both characters are placed before either cage is
 * prepared, because a cage looks for its character among its children.
 */
#include "level/npcs_component.h"

#include "engine/core/register.h"
#include "framework/game_data.h"
#include "level/cage_component.h"
#include "util/my.h"

namespace Vornel {

namespace {
void Place(engine::Transform* character, engine::Transform* base, CageComponent* cage, bool rescued) {
    // A freed character ignores the cage, and a captive one without a cage has no holder, so it
    // stays where it is.
    engine::Transform* holder = rescued ? base : (cage ? cage->NPCPoint.Get() : nullptr);
    if (!character || !holder) return;
    My::Parent(*character, *holder);
    character->SetSiblingIndex(0);  // the cage finds its character as the first child
    character->SetLocalScale({1, 1, 1});
}
}  // namespace

void NPCsComponent::PreStart(bool masterRescued, bool girlRescued, GameData& gameData) {
    CageComponent* masterCage = masterCagePoint.Get();
    CageComponent* girlCage = girlCagePoint.Get();
    Place(master.Get(), masterBasePoint.Get(), masterCage, masterRescued);
    Place(girl.Get(), girlBasePoint.Get(), girlCage, girlRescued);
    if (masterCage) masterCage->gameObject().SetActive(!masterRescued);
    if (girlCage) girlCage->gameObject().SetActive(!girlRescued);
    // Only a cage still in use is prepared, after it has been made active.
    if (masterCage && !masterRescued) masterCage->PreStart(gameData, false);
    if (girlCage && !girlRescued) girlCage->PreStart(gameData, false);
}

SG_TYPE(NPCsComponent, engine::Component) {
    SG_FIELD(masterBasePoint);
    SG_FIELD(masterCagePoint);
    SG_FIELD(girlBasePoint);
    SG_FIELD(girlCagePoint);
    SG_FIELD(master);
    SG_FIELD(girl);
    SG_FIELD(TPEffect);
    SG_FIELD(game, engine::kFieldTransient);
}

}  // namespace Vornel
