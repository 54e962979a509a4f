#include "framework/ui_screen.h"

#include "engine/core/register.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "framework/injection.h"

namespace Vornel {

engine::GameObject* ScreenPanel::Resolve(engine::Component& owner, bool fromChild,
                                         engine::GameObject* authored) {
    if (!fromChild) return authored;
    if (engine::Transform* child = owner.transform().GetChild(0)) return &child->gameObject();
    engine::log::Error("screen on '" + owner.gameObject().name +
                       "' takes its panel from its first child, but it has no child");
    return nullptr;
}

void UIScreen::Awake() {
    screen = ScreenPanel::Resolve(*this, getScreenFromChild, screen.Get());
    statesMap = std::set<GameStateID>(statesToOpenWith.begin(), statesToOpenWith.end());
}

void UIScreen::Open() {
    for (const auto& e : elementsToHideOnOpen)
        if (e) e->SetActive(false);
    if (screen) screen->SetActive(true);
}

void UIScreen::Close() {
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
    t.Field("shouldOpenWithState", &UIScreen::shouldOpenWithState);
    t.Field("getScreenFromChild", &UIScreen::getScreenFromChild);
    t.Field("screen", &UIScreen::screen);
    t.Field("statesToOpenWith", &UIScreen::statesToOpenWith);
    t.Field("hideElementsOnOpen", &UIScreen::hideElementsOnOpen);
    t.Field("showElementsOnHide", &UIScreen::showElementsOnHide);
    t.Field("elementsToHideOnOpen", &UIScreen::elementsToHideOnOpen);
    t.Field("elementsToShowOnHide", &UIScreen::elementsToShowOnHide);
}
SG_INJECTABLE(UIScreen);

SG_TYPE(GameUIScreen, engine::Component) {
    t.Field("shouldOpenWithState", &GameUIScreen::shouldOpenWithState);
    t.Field("getScreenFromChild", &GameUIScreen::getScreenFromChild);
    t.Field("screen", &GameUIScreen::screen);
    t.Field("statesToOpenWith", &GameUIScreen::statesToOpenWith);
}

}  // namespace Vornel
