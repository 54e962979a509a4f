/*
 * Shows a count as coloured lines of cells in two ways, with a keyboard-driven tester for the
 * first. The line bar turns the count into a colour and a fill fraction and animates two copies of
 * one image, which trade places at each new line so that the previous line stays behind the new
 * one. The cell bar recolours a fixed row of images and keeps no count between calls. Both start
 * their colours over when the count runs past the last one.
 */
#include "meta/progress_bars.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/input/input.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <cmath>

namespace Vornel {

namespace {
std::vector<engine::Color> Colors(std::initializer_list<const char*> hex) {
    std::vector<engine::Color> out;
    for (const char* h : hex) {
        engine::Color c;
        engine::ParseColor(h, c);
        out.push_back(c);
    }
    return out;
}
}  // namespace

const std::vector<engine::Color>& LineProgressBarComponent::PresetColors() {
    static const auto kColors =
        Colors({"#7395FB", "#66CD46", "#D33F6A", "#FBF27B", "#FF77FF", "#FF9355", "#6EEDEF", "#B870FF"});
    return kColors;
}

const std::vector<engine::Color>& CellProgressBarComponent::PresetColors() {
    static const auto kColors =
        Colors({"#FFFFFF", "#7395FB", "#66CD46", "#FBF27B", "#FF9355", "#D33F6A", "#CD81F0", "#6EEDEF"});
    return kColors;
}

void LineProgressBarComponent::PreSet() {
    preseted = true;
    if (colors.empty()) colors = PresetColors();
    engine::ui::Image* base = ProgressBarImage.Get();
    if (!base) return;
    engine::Engine& e = engine::Engine::Get();
    Bars.clear();
    // Both copies start empty, at sibling indices 1 and 2. Set needs the pair: if the base or a
    // copy is missing, it draws nothing.
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* copy = e.Instantiate(base->gameObject(), base->transform().parent());
        auto* image = copy ? copy->GetComponent<engine::ui::Image>() : nullptr;
        if (!image) continue;
        copy->transform().SetSiblingIndex(i + 1);
        image->fillAmount = 0;
        Bars.emplace_back(image);
    }
}

engine::Color LineProgressBarComponent::ColorAt(int i) const {
    int n = static_cast<int>(colors.size());
    if (n == 0) return engine::Color::White();
    // Negative indices wrap to the end of the list: with eight colours, -1 gives 7 and -2 gives 6.
    return i < 0 ? colors[static_cast<size_t>((i + n) % n)] : colors[static_cast<size_t>(i % n)];
}

void LineProgressBarComponent::Set(int num, bool smooth) {
    if (!preseted) PreSet();
    if (num == current) return;
    current = num;
    if (cellsCount <= 0 || colors.empty() || Bars.size() != 2) return;
    int n = static_cast<int>(colors.size());
    // Using num - 1 keeps a full line in its own colour: with 5 cells and 8 colours, 5 gives 4 / 5
    // = 0, 6 gives 5 / 5 = 1, and 41 wraps to 0.
    colorIndex = (std::max(0, num - 1) % (n * cellsCount)) / cellsCount;
    if (colorIndex >= n) colorIndex = 0;
    if (engine::ui::Image* base = ProgressBarImage.Get()) {
        // The base stands for the line two back, so it stays empty until two lines are full, at 10
        // with 5 cells.
        base->fillAmount = num < 2 * cellsCount ? 0.0f : 1.0f;
        base->color = ColorAt(colorIndex - 2);
    }
    int r = num % cellsCount;
    // A remainder of 0 means a full line, except at 0 itself: with 5 cells, 7 gives 0.4, 10 gives
    // 1 and 0 gives 0.
    percent = (num >= 1 && r == 0) ? 1.0f : static_cast<float>(r) / static_cast<float>(cellsCount);
    // Rounding up makes the bars alternate by line: with 5 cells, 1 to 5 use bar 1, 6 to 10 use
    // bar 0, and 11 to 15 use bar 1 again.
    BarIndex = static_cast<int>(std::ceil(static_cast<float>(num) / static_cast<float>(cellsCount))) % 2;
    auto& tweens = engine::TweenManager::Of(engine::Engine::Get());
    if (engine::ui::Image* active = Bars[static_cast<size_t>(BarIndex)].Get()) {
        active->color = ColorAt(colorIndex);
        // Ends an earlier fill of this image, which would otherwise keep writing fillAmount
        // against the new one.
        tweens.Kill(active);
        // On the first cell of a line this bar still holds the fill of the line two back, so it
        // restarts from empty.
        if (r == 1) active->fillAmount = 0;
        // The tween stops by itself if the image goes: it is the tween's target.
        tweens.FillTo(*active, [active] { return active->fillAmount; }, [active](float v) { active->fillAmount = v; },
                      percent, smooth ? fillTime : 0.0f);
        active->transform().SetSiblingIndex(2);
    }
    if (engine::ui::Image* other = Bars[static_cast<size_t>(1 - BarIndex)].Get()) {
        other->color = ColorAt(colorIndex - 1);
        other->transform().SetSiblingIndex(1);
        if (num >= 6 && !smooth) other->fillAmount = 1;
    }
}

void CellProgressBarComponent::Set(int num) {
    if (!started) {
        if (usePresetColors) colors = PresetColors();
        started = true;
    }
    int cells = static_cast<int>(ImageCells.size());
    int c = static_cast<int>(colors.size());
    if (cells == 0 || c == 0) return;
    // Folds num into one full cycle, negatives included: with 5 cells and 8 colours, -1 becomes 39
    // and 40 becomes 0.
    int n = ((num % (cells * c)) + cells * c) % (cells * c);
    int line = n / cells;
    for (int i = 0; i < cells; ++i) {
        engine::ui::Image* cell = ImageCells[static_cast<size_t>(i)].Get();
        if (!cell) continue;
        int filled = line + 1 == c ? 0 : line + 1;
        cell->color = colors[static_cast<size_t>(i < n % cells ? filled : line)];
    }
}

void LineProgressBarTesterComponent::Start() {
    if (!bar) bar = engine::Engine::Get().FindObjectOfType<LineProgressBarComponent>();
}

void LineProgressBarTesterComponent::Update() {
    const engine::Input& input = engine::GetInput();
    bool add = input.GetKeyDown("Space");
    // Left Ctrl sends the number unchanged, which exercises the repeat check in Set.
    bool again = input.GetKeyDown("Left Ctrl");
    if (!add && !again) return;
    if (add) ++NUM;
    if (auto* b = bar.Get()) b->Set(NUM, true);
    if (auto* t = text.Get()) t->text = std::to_string(NUM);
}

SG_TYPE(LineProgressBarComponent, engine::Component) {
    SG_FIELD(ProgressBarImage);
    SG_FIELD(cellsCount);
    SG_FIELD(fillTime);
    SG_FIELD(colors);
    SG_FIELD(Bars, engine::kFieldTransient);
    SG_FIELD(colorIndex, engine::kFieldTransient);
    SG_FIELD(percent, engine::kFieldTransient);
    SG_FIELD(BarIndex, engine::kFieldTransient);
    SG_FIELD(preseted, engine::kFieldTransient);
    SG_FIELD(current, engine::kFieldTransient);
}

SG_TYPE(CellProgressBarComponent, engine::Component) {
    SG_FIELD(ImageCells);
    SG_FIELD(usePresetColors);
    SG_FIELD(colors);
    SG_FIELD(testNum);
    SG_FIELD(started, engine::kFieldTransient);
}

SG_TYPE(LineProgressBarTesterComponent, engine::Component) {
    SG_FIELD(bar);
    SG_FIELD(NUM);
    SG_FIELD(text);
}

}  // namespace Vornel
