/*
 * Taps the centre of the mission reward button when the view has one that can be pressed, and
 * otherwise touches nothing.
 */
#include "app/autoplay/mission_reward.h"

#include "app/autoplay/pointer_hand.h"

namespace app {

bool TapMissionReward(engine::Input& input, PointerHand& hand, const Vornel::GameView& view) {
    const Vornel::ButtonView* button = view.Button(Vornel::ButtonKind::missionReward);
    if (!button || !button->interactable) return false;
    hand.Tap(input, button->centre());
    return true;
}

}  // namespace app
