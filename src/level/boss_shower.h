#pragma once
// The goal marker: a widget centred on the screen that sits at the goal's screen position, hidden
// while that lies inside the central box or anywhere in sight on screen, and pinned to the box's
// border otherwise, with an arrow turned to the goal's compass direction. The box keeps `pointerScreenOffset` pixels from the
// side edges and three times that from the top and bottom. The HUD widgets in `keepClearOf` cut
// notches out of the box: the marker stops short of them on its way out from the centre, so it
// never covers the mission panel or a button. Only widgets shown count; the zones are measured
// again when one comes or goes.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/ui/ui_geometry.h"

#include <span>
#include <vector>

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
    std::vector<engine::Ref<engine::ui::RectTransform>> keepClearOf;  // HUD widgets, with their children
    // Canvas units from the centre: where the marker's centre may not go, each widget of
    // `keepClearOf` as laid out at start, grown by the marker's reach (its arrow turned any way).
    std::vector<engine::ui::UiRect> clearZones;

    void PreStart(GameData& gameData);
    void Upd();
    // Steps 3 to 5 of a frame: the marker for a goal projected at `screenPoint` (pixels).
    void PlaceAt(engine::Vector2 screenPoint);

    // Where a goal projected at `anchored` (canvas units from the centre) puts the marker, and
    // whether it shows there: hidden while the goal lies in the box and outside every zone;
    // otherwise clamped to the box and then drawn back towards the centre out of the zones.
    struct Placement {
        engine::Vector2 position;
        bool shown;
        bool underHud;  // the goal lies in a zone
    };
    static Placement Place(engine::Vector2 anchored, float halfWidth, float halfHeight,
                           std::span<const engine::ui::UiRect> zones = {});

private:
    void MeasureClearZones();
    std::vector<bool> measuredShown_;  // which widgets of `keepClearOf` were shown when measured
};

}  // namespace Vornel
