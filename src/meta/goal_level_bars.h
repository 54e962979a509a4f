#pragma once
// The goals screen's two segmented bars: the line bar counts every achievement level collected so
// far (each line of cells a new colour), the cell bar the daily quests' levels collected since their
// last reset. Both read the modules while the screen is open.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class Text;
}

namespace Vornel {

class LineProgressBarComponent;
class CellProgressBarComponent;

class GoalLevelBars final : public engine::Component {
public:
    engine::Ref<LineProgressBarComponent> achievementLevels;
    engine::Ref<engine::ui::Text> achievementLevelsText;
    engine::Ref<CellProgressBarComponent> questLevels;

    void Update() override;
};

}  // namespace Vornel
