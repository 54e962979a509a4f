/*
 * Shows and hides a keeper's shop panel on three inputs: the hero entering the keeper's zone, the
 * exit button and a key polled every frame. PreStartShop stores the panel and wires the first two.
 * The derived class supplies KeeperFree, which gates opening, and Costs, which refills the panel
 * after the zone or the key has acted.
 */
#include "progression/shop_system.h"

#include "engine/core/register.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "framework/game_data.h"
#include "framework/physics_listeners.h"
#include "player/player_component.h"

namespace Vornel {

void ShopSystem::PreStartShop(engine::GameObject* panel, engine::ui::Button* exit, engine::Transform* keeper) {
    panel_ = panel;
    if (!panel) engine::log::Warning(gameObject().name + ": the scene has no panel for this shop");
    Show(false);
    const engine::Ref<ShopSystem> self(this);
    if (exit) exit->onClick += [self] { if (self) self->CloseScreen(); };
    auto* zone = keeper ? keeper->gameObject().GetComponentInChildren<TriggerListenerComponent>(true) : nullptr;
    if (!zone) {
        engine::log::Warning(gameObject().name + ": the shop's keeper has no zone; only the key opens it");
        return;
    }
    zone->TriggerEnterEvent += [self](engine::Transform* t) { if (self) self->OpenScreen(t); };
}

void ShopSystem::OnUpdate() {
    if (!engine::GetInput().GetKeyDown(key_)) return;
    // Without a panel this is true on every press, so the keeper check still applies and Show does
    // nothing. Closing skips that check.
    const bool shown = !(panel_ && panel_->activeSelf());
    // The key is a way to the keeper's shop, not round the keeper's rescue.
    if (shown && !KeeperFree()) return;
    Show(shown);
    Costs();
}

void ShopSystem::Show(bool shown) {
    if (engine::GameObject* panel = panel_.Get()) panel->SetActive(shown);
}

void ShopSystem::OpenScreen(engine::Transform* target) {
    const PlayerComponent* hero = game->Player.Get();
    // The zone passes on whatever entered it; comparing game objects lets only the hero open the
    // shop.
    if (!hero || !target || &target->gameObject() != &hero->gameObject() || !KeeperFree()) return;
    // Shown before the prices are set, so the greying reaches the images of the buttons.
    Show(true);
    Costs();
}

void ShopSystem::CloseScreen() { Show(false); }

SG_TYPE(ShopSystem, GameSystem) {}

}  // namespace Vornel
