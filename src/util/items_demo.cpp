/*
 * Drives a small gather-and-craft loop over a stored inventory. Start loads the record, attaches
 * the kinds, turns the authored amounts into Items and only then connects the buttons. Update
 * keeps the craft button in step with what is held, and OnDestroy writes the inventory back under
 * the key it was loaded from.
 */
#include "util/items_demo.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/scene/asset_store.h"
#include "engine/storage/preferences.h"
#include "engine/storage/stored_record.h"

#include <functional>

namespace Vornel {

namespace {
Item Made(const ItemAmount& a) { return Item(a.config.Get(), a.count); }

void Wire(const engine::Ref<engine::ui::Button>& button, ItemsDemo* demo, std::function<void(ItemsDemo&)> fn) {
    // A button left unassigned in the scene is skipped.
    if (!button) return;
    button->onClick.Add([self = engine::Ref<ItemsDemo>(demo), fn] {
        if (ItemsDemo* d = self.Get()) fn(*d);
    });
}
}  // namespace

void ItemsDemo::Start() {
    engine::Engine& e = engine::Engine::Get();
    inventory = engine::LoadRecord<ItemsInventory>(e.preferences(), saveKey);
    std::vector<const ItemConfig*> kinds;
    // Assets of other types in the folder fail the cast and are passed over.
    for (engine::Asset* asset : e.assets().LoadFolder(resourcesPath))
        if (auto* kind = dynamic_cast<ItemConfig*>(asset)) kinds.push_back(kind);
    // Has to precede any click: until Init has run, lookups in the inventory return null and log
    // an error.
    inventory->Init(kinds);
    stone = Made(stoneAmount);
    wood = Made(woodAmount);
    pick = Made(pickAmount);
    requiredToGetPick.clear();
    for (const auto& a : requiredToGetPickAmounts) requiredToGetPick.push_back(Made(a));

    Wire(getStoneButton, this, [](ItemsDemo& d) { d.inventory->Add(d.stone); });
    Wire(getWoodButton, this, [](ItemsDemo& d) { d.inventory->Add(d.wood); });
    Wire(craftPickaxeButton, this, [](ItemsDemo& d) { d.Craft(); });
    isInited = true;
}

void ItemsDemo::Craft() {
    // Makes no check of its own, so call it only when IsEnough holds for the requirements; the
    // button's interactable flag is what ensures that for clicks.
    inventory->Subtract(requiredToGetPick);
    inventory->Add(pick);
}

void ItemsDemo::Update() {
    if (isInited && craftPickaxeButton) craftPickaxeButton->interactable = inventory->IsEnough(requiredToGetPick);
}

void ItemsDemo::OnDestroy() {
    // If Start never ran there is no inventory, and the stored record is left as it was.
    if (inventory) engine::SaveRecord(engine::Engine::Get().preferences(), saveKey, *inventory);
}

SG_STRUCT(ItemAmount) {
    SG_FIELD(config);
    SG_FIELD(count);
}

SG_TYPE(ItemsDemo, engine::Component) {
    SG_FIELD(getStoneButton);
    SG_FIELD(getWoodButton);
    SG_FIELD(craftPickaxeButton);
    // The scene names belong to the authored amounts, while the members actually called stone,
    // wood and pick hold the Items built at run time.
    SG_FIELD_NAMED(stoneAmount, "stone");
    SG_FIELD_NAMED(woodAmount, "wood");
    SG_FIELD_NAMED(pickAmount, "pick");
    SG_FIELD_NAMED(requiredToGetPickAmounts, "requiredToGetPick");
}

}  // namespace Vornel
