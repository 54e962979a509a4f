#pragma once
// One ability's card on the level-up screen: the button the player taps, its rectangle (moved by
// the reveal) and its three texts.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class Button;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Vornel {

class UpgradeButton final : public engine::Component {
public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::RectTransform> rect;
    engine::Ref<engine::ui::Text> costText;
    engine::Ref<engine::ui::Text> levelText;  // may be absent
    engine::Ref<engine::ui::Text> buttonText;

    // "GET" for an ability not owned yet, else "UPGRADE" with its level; greyed when the cost is
    // more than the player holds.
    void Set(int level, float cost, float playerMoney);
};

}  // namespace Vornel
