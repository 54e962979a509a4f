#pragma once
// What the two shops share: the panel that shows them, its close button, the zone in front of the
// keeper that opens it when the hero steps in, and the testers' key that toggles it. Both open
// only once their keeper is free. Whether a shop is open is its panel's activity, which the modal
// screens read (framework/modal_screens.h).
#include "engine/core/game_object.h"
#include "engine/input/key_code.h"
#include "framework/game_system.h"

namespace engine::ui {
class Button;
}

namespace Vornel {

class ShopSystem : public GameSystem {
public:
    void OnUpdate() override;
    void OpenScreen(engine::Transform* target);
    void CloseScreen();
    // The prices and levels on the panel, from the record.
    virtual void Costs() = 0;

protected:
    explicit ShopSystem(engine::KeyCode key) : key_(key) {}
    // Called from the shop's OnInit: hides `panel`, and wires its close button and the keeper's zone.
    void PreStartShop(engine::GameObject* panel, engine::ui::Button* exit, engine::Transform* keeper);
    virtual bool KeeperFree() const = 0;

private:
    void Show(bool shown);
    engine::KeyCode key_;
    engine::Ref<engine::GameObject> panel_;
};

}  // namespace Vornel
