#pragma once
// The meta screen: three panels (achievements, daily quests, daily reward) behind tabs, badges with
// the counts of what waits to be collected, and the open button on the HUD. It starts hidden.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/math.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace Vornel {

class AchievementScreen final : public engine::Component {
public:
    engine::Ref<engine::ui::Button> OpenPanelButton;
    engine::Ref<engine::ui::Text> OpenPanelText;
    engine::Ref<engine::ui::Button> ExitButton;
    engine::Ref<engine::ui::Button> AchievementsButton;
    engine::Ref<engine::ui::Text> AchievementsText;
    engine::Ref<engine::ui::Button> QuestsButton;
    engine::Ref<engine::ui::Text> QuestsText;
    engine::Ref<engine::ui::Button> DailyButton;
    engine::Ref<engine::ui::Text> DailyText;
    engine::Ref<engine::GameObject> AchievementsPanel;
    engine::Ref<engine::GameObject> QuestsPanel;
    engine::Ref<engine::GameObject> DailyPanel;
    engine::Color tabColor{0.17f, 0.2f, 0.35f, 1};         // a tab behind another
    engine::Color chosenTabColor{0.96f, 0.72f, 0.2f, 1};   // the open panel's tab
    int _achievemnts = 0;
    int _quests = 0;
    int _daily = 0;
    int _total = 0;

    void Awake() override;
    void SetAchievemts(int n);
    void SetQuests(int n);
    void SetDaily(int n);
    void SetTexts();
    void ShowPanel(bool status);
    void ShowPanels(int index);
    void Back();

private:
    bool wired_ = false;
};

}  // namespace Vornel
