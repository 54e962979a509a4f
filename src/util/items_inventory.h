#pragma once
// One item per kind: adds and subtracts of single items or lists, and whether it holds enough.
// `itemsToSave` is the stored part; `items` is rebuilt by Init from it and the known kinds.
#include "util/item.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Vornel {

class ItemsInventory {
public:
    std::vector<std::unique_ptr<Item>> itemsToSave;
    std::map<std::string, Item*> items;

    void Init(std::span<const ItemConfig* const> itemConfigs);
    // Null, with an error line, before Init or for a kind that is not registered.
    Item* operator[](const std::string& id);

    void Add(Item& item);
    void Add(std::span<Item> list);
    void Subtract(Item& item);
    void Subtract(std::span<Item> list);
    bool IsEnough(Item& item);
    bool IsEnough(std::span<Item> list);
    bool IsEnough(std::span<Item> list, std::vector<Item*>& missingItems);

    // A damaged count cannot make the reader allocate without bound.
    static constexpr std::uint32_t kMaxStoredItems = 4096;

    template <class Archive>
    void save(Archive& ar, std::uint32_t /*version*/) const {
        ar(static_cast<std::uint32_t>(itemsToSave.size()));
        for (const auto& item : itemsToSave) ar(*item);
    }
    template <class Archive>
    void load(Archive& ar, std::uint32_t /*version*/) {
        std::uint32_t size = 0;
        ar(size);
        if (size > kMaxStoredItems) throw cereal::Exception("an inventory claims " + std::to_string(size) + " items");
        itemsToSave.clear();
        for (std::uint32_t i = 0; i < size; ++i) {
            itemsToSave.push_back(std::make_unique<Item>());
            ar(*itemsToSave.back());
        }
        inited_ = false;
    }

private:
    bool inited_ = false;
};

}  // namespace Vornel

CEREAL_CLASS_VERSION(Vornel::ItemsInventory, 1);
template <>
inline constexpr std::uint32_t engine::kFirstCheckedRecordVersion<Vornel::ItemsInventory> = 1;
