#pragma once
// The goal marker: a widget centred on the screen that sits at the goal's screen position, hidden
// while that lies inside the central box or anywhere in sight on screen, and pinned to the box's
// border otherwise, with an arrow turned to the goal's compass direction. The box keeps `pointerScreenOffset` pixels from the
// side edges and three times that from the top and bottom. The HUD widgets in `keepClearOf` cut
// notches out of the box: the marker stops short of them on its way out from the centre, so it
// never covers the mission panel or a button. Only widgets shown count; the zones are measured
// again when one comes or goes. It keeps off the hero (his bar down to his feet) and the hints a
// player reads (`KeepClear` elements) too: it stops short of them on the same way out, and where
// that way starts on one, as it does from the hero in the screen's middle, it is left out.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/ui/ui_geometry.h"

#include <optional>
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
    engine::Ref<engine::ui::RectTransform> heroBar;
    // Canvas units from the centre: each widget of `keepClearOf` as laid out at start.
    std::vector<engine::ui::UiRect> hudZones;
    // The marker's reach: its farthest drawn point from its centre, its arrow turned any way.
    float reach = 0;

    void PreStart(GameData& gameData);
    void Upd();
    // Steps 3 to 5 of a frame: the marker for a goal projected at `screenPoint` (pixels).
    void PlaceAt(engine::Vector2 screenPoint);

    // Canvas units from the centre. The marker's centre keeps `reach` away from the HUD's zones,
    // and its drawn box as it is turned now (`drawn`, around its centre) off the others.
    struct Zones {
        std::span<const engine::ui::UiRect> hud;
        float reach;  // left out: 0
        std::span<const engine::ui::UiRect> keepOff;  // the hero and the hints
        engine::ui::UiRect drawn;
    };
    // Where a goal projected at `anchored` (canvas units from the centre) puts the marker, and
    // whether it shows there: hidden while the goal lies in the box and under no HUD zone;
    // otherwise clamped to the box and then drawn back towards the centre out of every zone,
    // and hidden when no point of that way is clear.
    struct Placement {
        engine::Vector2 position;
        bool shown;
        bool underHud;  // the goal lies under a HUD zone
    };
    static Placement Place(engine::Vector2 anchored, float halfWidth, float halfHeight, const Zones& zones = {});

private:
    void MeasureClearZones();
    // A screen rectangle (pixels) in canvas units from the centre.
    engine::ui::UiRect Anchored(const engine::ui::UiRect& screen);
    void MeasureKeepOff();
    // What the marker draws as it is turned now, in canvas units around its centre.
    engine::ui::UiRect DrawnAround();
    std::vector<engine::ui::UiRect> keepOff_;
    std::optional<engine::Vector2> heroFeet_;  // screen pixels, as last projected
    std::vector<bool> measuredShown_;  // which widgets of `keepClearOf` were shown when measured
};

}  // namespace Vornel
