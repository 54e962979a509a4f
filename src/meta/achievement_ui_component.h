#pragma once
// One achievement or daily quest on the screen: name with level, description, progress as text,
// percent and bar, the reward, and the collect button. `config` links it to its entry.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace Vornel {

class AchievementConfig;
class AchievementData;

class AchievementUIComponent final : public engine::Component {
public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<AchievementConfig> config;
    engine::Ref<engine::ui::Text> achievementName;
    engine::Ref<engine::ui::Text> achievementDescrition;
    engine::Ref<engine::ui::Text> progressText;
    engine::Ref<engine::ui::Text> progressPercents;
    engine::Ref<engine::ui::Text> rewardtext;
    engine::Ref<engine::ui::Image> progressBar;
    AchievementData* achievementData = nullptr;  // owned by its module, which outlives the widget's use

    void PreStart(AchievementData* data) { achievementData = data; }
    void SetProgress();
};

}  // namespace Vornel

#include <functional>
#include <utility>
#include <vector>

namespace Vornel {

using WidgetBindings = std::vector<std::pair<engine::Ref<AchievementUIComponent>, AchievementData*>>;

// Binds every widget of the scene (inactive ones too) whose `config` has an entry: sets its data,
// adds it to `bound`, makes its button call `collect` with the entry, and refreshes it.
void BindWidgets(const std::vector<AchievementData*>& entries, WidgetBindings& bound,
                 const std::function<void(AchievementData*)>& collect);
// Refreshes the bound widgets that still exist.
void RefreshWidgets(const WidgetBindings& bound);

}  // namespace Vornel
