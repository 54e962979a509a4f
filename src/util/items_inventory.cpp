/*
 * Looks items up by id and passes the arithmetic on to the held Item. `itemsToSave` owns the items
 * and `items` indexes them with plain pointers, so removing an owned item calls for a new Init.
 * Init must also follow each load, because loading replaces the owned items.
 */
#include "util/items_inventory.h"

#include "engine/core/register.h"
#include "engine/log/log.h"

namespace Vornel {

void ItemsInventory::Init(std::span<const ItemConfig* const> itemConfigs) {
    items.clear();
    // Saved items are indexed first so that their counts survive. With 5 stone saved and the kinds
    // stone and wood, stone keeps 5 and gets its kind attached, while wood is added with 0.
    for (auto& item : itemsToSave)
        if (item) items[item->Id()] = item.get();
    for (const ItemConfig* config : itemConfigs) {
        if (!config) continue;
        auto it = items.find(config->Id());
        if (it != items.end()) {
            it->second->SetConfig(config);
            continue;
        }
        itemsToSave.push_back(std::make_unique<Item>(config, 0.0f));
        // The pointer stays valid when the vector grows, since only the unique_ptrs move, not the
        // Items.
        items[config->Id()] = itemsToSave.back().get();
    }
    inited_ = true;
}

Item* ItemsInventory::operator[](const std::string& id) {
    if (!inited_) {
        engine::log::Error("Inventory was not initialized");
        return nullptr;
    }
    auto it = items.find(id);
    if (it == items.end()) {
        engine::log::Error("Item with ID: " + id + " not found. Check your init function");
        return nullptr;
    }
    return it->second;
}

void ItemsInventory::Add(Item& item) {
    if (Item* held = (*this)[item.Id()]) held->Add(item);
}

void ItemsInventory::Add(std::span<Item> list) {
    for (Item& item : list) Add(item);
}

void ItemsInventory::Subtract(Item& item) {
    if (Item* held = (*this)[item.Id()]) held->Subtract(item);
}

void ItemsInventory::Subtract(std::span<Item> list) {
    // Entries are handled one by one with no rollback: if one is short, the others are still
    // taken. Check IsEnough first.
    for (Item& item : list) Subtract(item);
}

bool ItemsInventory::IsEnough(Item& item) {
    Item* held = (*this)[item.Id()];
    return held && held->CompareCount(item);
}

bool ItemsInventory::IsEnough(std::span<Item> list) {
    for (Item& item : list)
        if (!IsEnough(item)) return false;
    // An empty list counts as enough.
    return true;
}

bool ItemsInventory::IsEnough(std::span<Item> list, std::vector<Item*>& missingItems) {
    missingItems.clear();
    for (Item& item : list)
        if (!IsEnough(item)) missingItems.push_back(&item);
    return missingItems.empty();
}

SG_TYPE(ItemConfig, engine::Asset) {
    SG_FIELD(icon);
    SG_FIELD(prefab);
    SG_FIELD(hasMaxValue);
    SG_FIELD(maxValue);
}

}  // namespace Vornel
