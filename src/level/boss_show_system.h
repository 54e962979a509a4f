#pragma once
// Chooses the goal marker's goal: the frontier location's boss while the hero is in a location,
// that location's first gate while it is outside; nothing while a soul is carried or once the
// altar is full. The marker shows the frontier boss's picture.
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/ui/icon_atlas.h"
#include "framework/game_system.h"

#include <vector>

namespace Vornel {

class BossShower;

// A boss's picture on the marker: a drawn icon in the boss's colour.
struct BossPicture {
    using AuthoredStruct = void;
    engine::ui::UiIcon icon = engine::ui::UiIcon::Skull;
    engine::Color color = engine::Color::White();
};

class BossShowSystem final : public GameSystem {
public:
    std::vector<BossPicture> bosses;  // by soulsInAltar
    engine::Ref<BossShower> screen;

    void OnInit() override;
    void OnUpdate() override;
};

}  // namespace Vornel
