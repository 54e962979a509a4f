#pragma once
// The mission panel: text, reward, counter and fill, the completion badge and the collect button.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "world/mission.h"

#include <string>

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace Vornel {

class MissionsScreen final : public engine::Component {
public:
    engine::Ref<engine::ui::Button> get;
    engine::Ref<engine::GameObject> done;  // the badge
    engine::Ref<engine::ui::Text> txt;
    engine::Ref<engine::ui::Text> reward;
    engine::Ref<engine::GameObject> money;
    engine::Ref<engine::GameObject> exp;
    engine::Ref<engine::ui::Image> fill;
    engine::Ref<engine::GameObject> counter;
    engine::Ref<engine::ui::Text> counterText;
    // Shown in place of the mission's text once it is met: a goal such as "Bring the fourth soul"
    // read on while four souls already stood on the altar.
    std::string doneText = "Done! Take your reward";
    Mission mission;

    void PreStart(const Mission& m) { Show(m); }
    void Done(const Mission& m) { Show(m); }
    void SetTexts();
    void SetReward();
    // Tweens the fill toward `amount` over a second.
    void FillTo(float amount);
    void ShowBadge();
    // Met: the text says the reward waits.
    void ShowDoneText();
    void HideBadge();

private:
    void Show(const Mission& m);
};

}  // namespace Vornel
