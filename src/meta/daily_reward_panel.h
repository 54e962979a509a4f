#pragma once
// The daily panel: what the daily reward says (time left, ready, or no network) and the claim
// button, which asks for the reward with SignalDailyRewardGet and is live only while it is ready.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace Vornel {

class DailyRewardPanel final : public engine::Component {
public:
    engine::Ref<engine::ui::Text> stateText;
    engine::Ref<engine::ui::Button> claimButton;

    void Awake() override;
    void Update() override;

private:
    double nextRefresh_ = 0;
};

}  // namespace Vornel
