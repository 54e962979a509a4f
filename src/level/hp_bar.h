#pragma once
// A health bar over an enemy's head (and, driven by PlayerHealthSystem, over the hero's): a fill,
// the level and the health as "7/12". Its owner places it on screen every frame. Its active flag
// says whether its enemy lives; a live enemy's bar far off screen is parked (inactive too), so the
// interface does not lay out hundreds of bars nobody sees.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_geometry.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Vornel {

class EnemyComponent;

class HPBar final : public engine::Component {
public:
    engine::Ref<engine::ui::Image> bar;  // fill 0..1
    engine::Ref<engine::ui::Text> level;
    engine::Ref<engine::ui::Text> health;
    engine::Ref<engine::GameObject> bossIcon;
    engine::Ref<engine::ui::RectTransform> rect;
    engine::Ref<EnemyComponent> enemy;

    HPBar* PreStart(EnemyComponent& shown, int shownLevel);
    void Upd();
    // Fill and texts for any health: the bar shows a fill outside 0..1 as empty or full.
    void Show(float current, const std::string& healthText, float max);
    // Puts the bar's pivot on this screen point (pixels, origin bottom-left).
    void PlaceAt(const engine::Vector3& screenPoint);
    // What the bar covers on screen (its level disc and skull included) with its pivot on `pivot`.
    engine::ui::UiRect FootprintAt(engine::Vector2 pivot);
    // Shown while its enemy lives, hidden once it dies.
    void SetAlive(bool alive);
    // Alive: active, or parked.
    bool Alive() const;
    // Hides a live bar while it is out of sight (or behind the camera), and shows it again.
    void SetParked(bool parked);

private:
    bool parked_ = false;
    // The footprint around the pivot, measured once per screen size.
    engine::ui::UiRect footprint_;
    engine::Vector2 footprintScreen_{0, 0};
};

}  // namespace Vornel
