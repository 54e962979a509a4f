#pragma once
// Labels that follow points of the world (enemies' bars over a fighting crowd) laid out so that no
// label covers another or a reserved rectangle (a hint): the most wanted first, each at its own
// point or lifted a step at a time, and left out when no lift clears it or enough are shown.
#include "engine/ui/ui_geometry.h"

#include <optional>
#include <span>
#include <vector>

namespace engine::ui {

struct StackedLabel {
    UiRect rect;  // where it lies at its own point, in screen pixels
    float rank;   // lower is placed first
};

struct LabelStackRules {
    int maxShown = 4;
    float step = 0;    // pixels each lift moves a label up
    int maxLifts = 2;  // lifts tried after its own point
};

// For each label in input order, how far it is lifted (pixels up), or nothing when left out.
std::vector<std::optional<float>> StackLabels(std::span<const StackedLabel> labels,
                                              std::span<const UiRect> reserved, const LabelStackRules& rules);

}  // namespace engine::ui
