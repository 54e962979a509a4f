#pragma once
// The goal marker: a widget centred on the screen that sits at the goal's screen position, hidden
// while that lies inside the central box and pinned to the box's border otherwise, with an arrow
// turned to the goal's compass direction. The box keeps `pointerScreenOffset` pixels from the
// side edges and three times that from the top and bottom.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace Vornel {

class GameData;

class BossShower final : public engine::Component {
public:
    float pointerScreenOffset = 120;  // screen pixels
    engine::Ref<engine::Transform> arrow;
    engine::Ref<engine::ui::RectTransform> rect;
    engine::Ref<engine::Transform> target;  // none hides the marker
    engine::Ref<engine::ui::Image> image;
    engine::Ref<GameData> game;
    float screenHeightOffset = 0;  // canvas units: half the central box
    float screenWidthOffset = 0;
    engine::Ref<engine::Transform> looker;

    void PreStart(GameData& gameData);
    void Upd();

    // Where a goal projected at `anchored` (canvas units from the centre) puts the marker, and
    // whether it shows there.
    struct Placement {
        engine::Vector2 position;
        bool shown;
    };
    static Placement Place(engine::Vector2 anchored, float halfWidth, float halfHeight);
};

}  // namespace Vornel
