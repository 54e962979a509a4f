/*
 * Finds the missions panel in the active scene and, once its badge shows and its collect button
 * can be pressed, taps the middle of that button through the shared hand.
 */
#include "app/autoplay/mission_reward.h"

#include "app/autoplay/pointer_hand.h"
#include "app/autoplay/scene_lookup.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "world/missions_screen.h"

namespace app {

bool TapMissionReward(engine::Input& input, PointerHand& hand) {
    const Vornel::MissionsScreen* panel = ActiveSceneOne<Vornel::MissionsScreen>();
    // Activity is tested in the hierarchy, so a badge under a hidden parent counts as not shown.
    if (!panel || !panel->done || !panel->done->activeInHierarchy() || !panel->get) return false;
    const engine::ui::Button& button = *panel->get;
    const engine::ui::RectTransform* rect = button.GetComponent<engine::ui::RectTransform>();
    if (!rect || !button.IsInteractable() || !button.gameObject().activeInHierarchy()) return false;
    hand.Tap(input, rect->ScreenRect().center());
    return true;
}

}  // namespace app
