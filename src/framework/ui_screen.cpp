/*
 * Shows and hides interface panels by switching game objects active or inactive. Awake settles
 * which object is the panel and turns the authored state list into a set, which TryOpenWithState
 * later consults. UIScreen also switches extra objects around its panel, while GameUIScreen
 * switches the panel alone.
 */
#include "framework/ui_screen.h"

#include "engine/core/register.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "framework/injection.h"

namespace Vornel {

engine::GameObject* ScreenPanel::Resolve(engine::Component& owner, bool fromChild,
                                         engine::GameObject* authored) {
    // With fromChild set the authored panel is ignored, even when there is no child; the null
    // result makes Open and Close skip the panel.
    if (!fromChild) return authored;
    if (engine::Transform* child = owner.transform().GetChild(0)) return &child->gameObject();
    engine::log::Error("screen on '" + owner.gameObject().name +
                       "' takes its panel from its first child, but it has no child");
    return nullptr;
}

void UIScreen::Awake() {
    screen = ScreenPanel::Resolve(*this, getScreenFromChild, screen.Get());
    // Built once, so later edits to statesToOpenWith have no effect; an empty list means no state
    // opens the screen.
    statesMap = std::set<GameStateID>(statesToOpenWith.begin(), statesToOpenWith.end());
}

void UIScreen::Open() {
    for (const auto& e : elementsToHideOnOpen)
        if (e) e->SetActive(false);
    // The panel is switched last, so it ends up shown even if it is also listed in
    // elementsToHideOnOpen.
    if (screen) screen->SetActive(true);
}

void UIScreen::Close() {
    // This runs even if the screen was never opened, so UIManager's initial closing pass already
    // activates these elements.
    for (const auto& e : elementsToShowOnHide)
        if (e) e->SetActive(true);
    if (screen) screen->SetActive(false);
}

void UIScreen::TryOpenWithState(GameStateID id) {
    if (shouldOpenWithState && statesMap.count(id)) Open();
}

void GameUIScreen::Awake() {
    screen = ScreenPanel::Resolve(*this, getScreenFromChild, screen.Get());
    statesMap = std::set<GameStateID>(statesToOpenWith.begin(), statesToOpenWith.end());
}

void GameUIScreen::Open() {
    if (screen) screen->SetActive(true);
}

void GameUIScreen::Close() {
    if (screen) screen->SetActive(false);
}

void GameUIScreen::TryOpenWithState(GameStateID id) {
    if (shouldOpenWithState && statesMap.count(id)) Open();
}

SG_TYPE(UIScreen, engine::Component) {
    SG_FIELD(shouldOpenWithState);
    SG_FIELD(getScreenFromChild);
    SG_FIELD(screen);
    SG_FIELD(statesToOpenWith);
    SG_FIELD(hideElementsOnOpen);
    SG_FIELD(showElementsOnHide);
    SG_FIELD(elementsToHideOnOpen);
    SG_FIELD(elementsToShowOnHide);
}
SG_INJECTABLE(UIScreen);

SG_TYPE(GameUIScreen, engine::Component) {
    SG_FIELD(shouldOpenWithState);
    SG_FIELD(getScreenFromChild);
    SG_FIELD(screen);
    SG_FIELD(statesToOpenWith);
}

}  // namespace Vornel
