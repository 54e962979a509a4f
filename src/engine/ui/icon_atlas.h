#pragma once
// The interface's drawn pictures: the HUD icons, rasterised once, when the texture is first asked
// for (a run that never draws, headless, never pays for it), from signed distance functions into
// one alpha texture, plus a white cell where plain shapes' texture coordinates point
// (they are drawn untextured, but sampled they would still come out plain). Icons are single-colour
// masks, tinted by their image's colour.
#include "engine/core/enum_names.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_geometry.h"

namespace engine::ui {

// The last six are the abilities': vortex, critical hit, slam, frost aura, dodge, vampirism.
enum class UiIcon {
    Coin, Star, Gem, Heart, Sword, Lock, Arrow, Skull, Gear, Axe, Hammer, Spiral, Bolt, Burst, Snowflake, Chevrons, Drop
};
inline constexpr int kIconCount = 17;

class IconAtlas {
public:
    static constexpr int kCell = 128;  // pixels per icon side
    static constexpr int kColumns = 4;
    static constexpr int kRows = (kIconCount + 1 + kColumns - 1) / kColumns;  // the icons and the white cell

    explicit IconAtlas(uint32_t textureId);
    const UiTexture& texture() const;
    uint32_t textureId() const { return texture_.id; }
    // Texture coordinates of an icon's square; `min` is the icon's bottom-left corner.
    UiRect IconUv(UiIcon icon) const { return CellUv(static_cast<int>(icon)); }
    Vector2 WhiteUv() const { return CellUv(kIconCount).center(); }
    // Coverage in [0, 1] of an icon at a point of its unit square (y up); what the texture holds.
    static float Coverage(UiIcon icon, Vector2 p, float pixel);

private:
    UiRect CellUv(int cell) const;
    void Draw() const;
    mutable UiTexture texture_;  // its size from the start, its pixels once drawn
    mutable bool drawn_ = false;
};

}  // namespace engine::ui

SG_ENUM_NAMES(engine::ui::UiIcon, {engine::ui::UiIcon::Coin, "Coin"}, {engine::ui::UiIcon::Star, "Star"},
              {engine::ui::UiIcon::Gem, "Gem"}, {engine::ui::UiIcon::Heart, "Heart"},
              {engine::ui::UiIcon::Sword, "Sword"}, {engine::ui::UiIcon::Lock, "Lock"},
              {engine::ui::UiIcon::Arrow, "Arrow"}, {engine::ui::UiIcon::Skull, "Skull"},
              {engine::ui::UiIcon::Gear, "Gear"}, {engine::ui::UiIcon::Axe, "Axe"},
              {engine::ui::UiIcon::Hammer, "Hammer"}, {engine::ui::UiIcon::Spiral, "Spiral"},
              {engine::ui::UiIcon::Bolt, "Bolt"}, {engine::ui::UiIcon::Burst, "Burst"},
              {engine::ui::UiIcon::Snowflake, "Snowflake"}, {engine::ui::UiIcon::Chevrons, "Chevrons"},
              {engine::ui::UiIcon::Drop, "Drop"});
