#pragma once
// Two segmented progress bars. The line bar shows a count as cells of a line: each full line of
// `cellsCount` moves to the next colour, the previous line staying full beneath the new one (two
// copies of the bar image take turns on top). The cell bar colours its cells: filled ones in the
// next colour of the list, the rest in the current one.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

#include <vector>

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Vornel {

class LineProgressBarComponent final : public engine::Component {
public:
    engine::Ref<engine::ui::Image> ProgressBarImage;
    int cellsCount = 5;
    float fillTime = 1;
    std::vector<engine::Color> colors;
    std::vector<engine::Ref<engine::ui::Image>> Bars;
    int colorIndex = 0;
    float percent = 0;
    int BarIndex = 0;
    bool preseted = false;
    int current = -1;

    static const std::vector<engine::Color>& PresetColors();
    void Set(int num, bool smooth);

private:
    void PreSet();
    engine::Color ColorAt(int i) const;
};

class CellProgressBarComponent final : public engine::Component {
public:
    std::vector<engine::Ref<engine::ui::Image>> ImageCells;
    bool usePresetColors = true;
    std::vector<engine::Color> colors;
    int testNum = 0;
    bool started = false;

    static const std::vector<engine::Color>& PresetColors();
    void Set(int num);
    void Test() { Set(testNum); }
};

// Drives a line bar from the keyboard: space adds one, left control sets the current number again.
class LineProgressBarTesterComponent final : public engine::Component {
public:
    engine::Ref<LineProgressBarComponent> bar;
    int NUM = 0;
    engine::Ref<engine::ui::Text> text;

    void Start() override;
    void Update() override;
};

}  // namespace Vornel
