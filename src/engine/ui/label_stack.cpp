/*
 * Greedy placement: labels are visited by rank, and each takes the first lift at which it overlaps
 * neither a reserved rectangle nor a label placed before it. A placed label is not moved again.
 */
#include "engine/ui/label_stack.h"

#include <algorithm>
#include <numeric>

namespace engine::ui {

std::vector<std::optional<float>> StackLabels(std::span<const StackedLabel> labels,
                                              std::span<const UiRect> reserved, const LabelStackRules& rules) {
    std::vector<std::optional<float>> out(labels.size());
    std::vector<size_t> order(labels.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Stable, so equal ranks keep their input order and the picture does not flicker between them.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return labels[a].rank < labels[b].rank; });
    std::vector<UiRect> taken(reserved.begin(), reserved.end());
    int shown = 0;
    for (const size_t i : order) {
        if (shown >= rules.maxShown) break;
        // With step 10 and maxLifts 2 the offsets tried are 0, 10 and 20; if all are blocked, the
        // label stays nullopt and does not count towards maxShown.
        for (int lift = 0; lift <= rules.maxLifts; ++lift) {
            const float dy = rules.step * static_cast<float>(lift);
            UiRect r = labels[i].rect;
            r.min.y += dy;
            r.max.y += dy;
            if (std::any_of(taken.begin(), taken.end(), [&](const UiRect& t) { return t.Overlaps(r); })) continue;
            taken.push_back(r);
            out[i] = dy;
            ++shown;
            break;
        }
    }
    return out;
}

}  // namespace engine::ui
