#pragma once
// The level-up choice: a dark overlay over a world slowed to a thousandth, and two different
// abilities that roll down into place like the reels of a slot machine. When the reels stop the
// world stops too, until the player taps one of the two.
//
// Timing: the reveal's tweens run on game time, which the time scale of 0.001 stretches, so 0.001
// and 0.002 game seconds are one and two real seconds. Its end sets the time scale to 0; the choice
// (AbilitiesUpgradeSystem::Save) sets it back to 1.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/ui/icon_atlas.h"

#include <vector>

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace Vornel {

class UpgradeButton;

class AbilitiesUpgradeScreen final : public engine::Component {
public:
    static constexpr float kSlowScale = 0.001f;
    static constexpr float kFadeTime = 0.001f;    // game seconds at kSlowScale
    static constexpr float kRollTime = 0.002f;
    static constexpr float kRollHeight = 7000;    // the cards start this far above their place
    static constexpr float kReelStep = 700;       // between two reel pictures
    static constexpr int kReelLength = 10;

    engine::Ref<UpgradeButton> stamp;
    engine::Ref<UpgradeButton> vortex;
    engine::Ref<UpgradeButton> aura;
    engine::Ref<UpgradeButton> vamp;  // authored, never offered
    engine::Ref<UpgradeButton> dodge;
    engine::Ref<UpgradeButton> crit;
    engine::Ref<engine::ui::Image> BG;
    engine::Ref<engine::ui::Button> enter;  // optional manual entry
    bool work = false;
    bool opened = false;
    engine::Vector2 pos1{0, 0};
    engine::Vector2 pos2{0, 0};
    std::vector<engine::Ref<UpgradeButton>> availableList;
    std::vector<engine::Ref<UpgradeButton>> list;
    engine::Ref<engine::GameObject> SkillImage;
    std::vector<engine::ui::UiIcon> skillSprites;  // the reels' faces
    std::vector<engine::Color> skillColors;        // the disc behind each face, by the same index

    void PreStart();
    // The reveal of one offer; does nothing while an offer is set up.
    void Set();
    void EndShow();
    void Show(bool visible);
    bool Shown() const;
    // The two cards of the current offer, in the order they were drawn.
    const std::vector<engine::Ref<UpgradeButton>>& Offered() const { return offered_; }

private:
    UpgradeButton* Draw();
    std::vector<engine::Ref<UpgradeButton>> offered_;
};

}  // namespace Vornel
