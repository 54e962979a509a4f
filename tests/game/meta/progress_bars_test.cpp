// The two segmented progress bars: which bar, fill and colour a count gives.
#include "meta/progress_bars.h"

#include "engine/ui/image.h"
#include "game/meta/meta_fixture.h"

#include <gtest/gtest.h>

using meta_testing::MetaWorld;

namespace {
// Looks the colour up in the component's own preset list, so the expectations pin only which entry
// is used, not its shade.
engine::Color Line(int i) { return Vornel::LineProgressBarComponent::PresetColors()[static_cast<size_t>(i)]; }
engine::Color Cell(int i) { return Vornel::CellProgressBarComponent::PresetColors()[static_cast<size_t>(i)]; }
}  // namespace

TEST(LineProgressBar, FillsALineOfFiveThenStartsTheNextOverAFullOne) {
    game_testing::TempDir dir;
    MetaWorld world(dir.path());
    auto& holder = *world.engine.CreateGameObject("Bar");
    auto* base = world.engine.CreateGameObject("Image", &holder.transform())->AddComponent<engine::ui::Image>();
    auto& bar = *holder.AddComponent<Vornel::LineProgressBarComponent>();
    bar.ProgressBarImage = base;

    struct Step {
        int num;
        int active;
        float fill;
        int colour;
        float otherFill;
        int otherColour;
    };
    // On the first line there is no previous one, so the other bar is empty and its colour index
    // wraps from 0 back to 7.
    const Step steps[] = {
        {3, 1, 0.6f, 0, 0, 7},
        {5, 1, 1, 0, 0, 7},
        {6, 0, 0.2f, 1, 1, 0},  // the full previous line stays beneath
        {10, 0, 1, 1, 1, 0},
        {11, 1, 0.2f, 2, 1, 1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.num);
        bar.Set(s.num, false);
        world.Frames(1);
        ASSERT_EQ(bar.Bars.size(), 2u);
        EXPECT_EQ(bar.BarIndex, s.active);
        engine::ui::Image* active = bar.Bars[static_cast<size_t>(s.active)].Get();
        // With two bars, 1 - active is the index of the one beneath.
        engine::ui::Image* other = bar.Bars[static_cast<size_t>(1 - s.active)].Get();
        EXPECT_FLOAT_EQ(active->fillAmount, s.fill);
        EXPECT_EQ(active->color, Line(s.colour));
        EXPECT_EQ(active->transform().GetSiblingIndex(), 2);  // on top
        EXPECT_FLOAT_EQ(other->fillAmount, s.otherFill);
        EXPECT_EQ(other->color, Line(s.otherColour));
    }
    EXPECT_FLOAT_EQ(base->fillAmount, 1);  // two full lines lie below from 10 on
}

TEST(CellProgressBar, ColoursFilledCellsInTheNextColour) {
    game_testing::TempDir dir;
    MetaWorld world(dir.path());
    auto& bar = *world.engine.CreateGameObject("Cells")->AddComponent<Vornel::CellProgressBarComponent>();
    // The order of adding matters: cells fill from the front of this list.
    for (int i = 0; i < 5; ++i)
        bar.ImageCells.emplace_back(
            world.engine.CreateGameObject("Cell", &bar.transform())->AddComponent<engine::ui::Image>());
    auto colours = [&] {
        std::vector<engine::Color> out;
        for (auto& c : bar.ImageCells) out.push_back(c->color);
        return out;
    };
    bar.Set(3);  // three of five: the second colour, two white (empty) cells
    EXPECT_EQ(colours(), (std::vector<engine::Color>{Cell(1), Cell(1), Cell(1), Cell(0), Cell(0)}));
    // 8 is one full line plus three: three cells take colour 2, and the last two keep colour 1
    // from the finished line.
    bar.Set(8);
    EXPECT_EQ(colours(), (std::vector<engine::Color>{Cell(2), Cell(2), Cell(2), Cell(1), Cell(1)}));
    // 39 is seven full lines plus four, so only the fifth cell still shows colour 7.
    bar.Set(39);  // the last line's filled cells wrap to the first colour
    EXPECT_EQ(colours(), (std::vector<engine::Color>{Cell(0), Cell(0), Cell(0), Cell(0), Cell(7)}));
}
