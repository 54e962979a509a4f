// The item inventory: clamped adds, refused subtracts, what is missing, and a stored inventory
// matched to its kinds again.
#include "engine/log/log.h"
#include "engine/storage/stored_record.h"
#include "util/items_inventory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Vornel::Item;
using Vornel::ItemConfig;
using Vornel::ItemsInventory;

namespace {

// A negative maximum, the default, means no limit, while 0 is a real limit. The id is the last
// part of the path, so ItemsDemo/stone becomes stone. The caller has to keep the result alive as
// long as items refer to it.
std::unique_ptr<ItemConfig> Kind(const std::string& path, float max = -1) {
    auto c = std::make_unique<ItemConfig>();
    c->assetPath = path;
    c->hasMaxValue = max >= 0;
    c->maxValue = max;
    return c;
}

// Collects error lines for as long as it lives and ignores other levels. The sink captures this
// object's address, so it must not be copied or moved, and the destructor removes the sink before
// the address goes stale. Use one at a time: a second would take over the sink.
struct Errors {
    Errors() {
        engine::log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) lines.emplace_back(line);
        });
    }
    ~Errors() { engine::log::SetSink(nullptr); }
    std::vector<std::string> lines;
};

}  // namespace

TEST(Item, AddClampsOnlyKindsWithAMaximum) {
    auto capped = Kind("ItemsDemo/stone", 10);
    auto open = Kind("ItemsDemo/wood");
    struct Case {
        ItemConfig* kind;
        float start, add, result;
    } cases[] = {{capped.get(), 8, 5, 10}, {open.get(), 8, 5, 13}, {capped.get(), 3, -5, 0}};
    for (const auto& c : cases) {
        Item item(c.kind, c.start);
        // None of the expected results is -1, so a listener that was never called fails the
        // comparison.
        float told = -1;
        item.OnValueChanged.Add([&](float v) { told = v; });
        item.Add(c.add);
        EXPECT_EQ(item.Count(), c.result) << c.kind->Id() << " " << c.start << " + " << c.add;
        EXPECT_EQ(told, c.result);
    }
}

TEST(Item, SubtractingMoreThanIsHeldChangesNothingAndSaysSo) {
    auto stone = Kind("ItemsDemo/stone");
    auto wood = Kind("ItemsDemo/wood");
    Item item(stone.get(), 4);
    int told = 0;
    item.OnValueChanged.Add([&](float) { ++told; });
    Errors errors;
    item.Subtract(5);
    EXPECT_EQ(item.Count(), 4);
    EXPECT_EQ(told, 0);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("<color=orange>stone</color>"), std::string::npos) << errors.lines[0];
    Item other(wood.get(), 1);
    // One wood would fit into the 4 held by amount, so only the difference in kind can be the
    // reason for the refusal.
    item.Subtract(other);
    EXPECT_EQ(item.Count(), 4) << "a different kind is never subtracted";
    EXPECT_EQ(errors.lines.size(), 2u);
    // Taking exactly what is held is allowed. It is also the first change to the item, so the
    // listener has been told once in all.
    item.Subtract(4);
    EXPECT_EQ(item.Count(), 0);
    EXPECT_EQ(told, 1);
}

TEST(ItemsInventory, IsEnoughListsEveryMissingItemInOrder) {
    auto stone = Kind("ItemsDemo/stone");
    auto wood = Kind("ItemsDemo/wood");
    auto pick = Kind("ItemsDemo/pickaxe");
    ItemsInventory inv;
    const ItemConfig* kinds[] = {stone.get(), wood.get(), pick.get()};
    inv.Init(kinds);
    Item gathered[] = {Item(stone.get(), 2), Item(pick.get(), 1)};
    inv.Add(gathered);
    // Held are 2 stone, 1 pickaxe and no wood. Wood (0 of 1) and the pickaxe (1 of 3) are missing,
    // while 2 of 2 stone is enough. The result follows the recipe's order, not the order given to
    // Init, where stone comes first.
    std::vector<Item> recipe = {Item(wood.get(), 1), Item(stone.get(), 2), Item(pick.get(), 3)};
    std::vector<Item*> missing;
    EXPECT_FALSE(inv.IsEnough(recipe, missing));
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing[0]->Id(), "wood");
    EXPECT_EQ(missing[1]->Id(), "pickaxe");
    EXPECT_FALSE(inv.IsEnough(recipe));
    std::vector<Item> enough = {Item(stone.get(), 2)};
    // The list still holds the two entries from before, so this also checks that the call empties
    // it.
    EXPECT_TRUE(inv.IsEnough(enough, missing));
    EXPECT_TRUE(missing.empty());
}

TEST(ItemsInventory, AStoredInventoryFindsItsKindsAgainByIdAndKeepsUnknownOnes) {
    auto stone = Kind("ItemsDemo/stone");
    auto old = Kind("ItemsDemo/old");
    std::string text;
    {
        // Lives in its own scope, so only the encoded text is left when the second inventory is
        // filled.
        ItemsInventory inv;
        const ItemConfig* kinds[] = {stone.get(), old.get()};
        inv.Init(kinds);
        inv["stone"]->Add(7);
        inv["old"]->Add(2);
        text = engine::EncodeRecord(inv);
    }
    ItemsInventory loaded;
    std::string reason;
    ASSERT_TRUE(engine::DecodeRecord(text, loaded, reason)) << reason;
    Errors errors;
    // Decoding alone does not make items available: until Init has run, a lookup logs an error and
    // returns null.
    EXPECT_EQ(loaded["stone"], nullptr) << "not initialised yet";
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines[0], "Inventory was not initialized");

    // A new object with the same id as the saved stone. The check on Config below shows that items
    // are matched by id and then point to the new configuration.
    auto stoneAgain = Kind("ItemsDemo/stone");
    auto wood = Kind("ItemsDemo/wood");
    const ItemConfig* kinds[] = {stoneAgain.get(), wood.get()};
    loaded.Init(kinds);
    ASSERT_NE(loaded["stone"], nullptr);
    EXPECT_EQ(loaded["stone"]->Count(), 7);
    EXPECT_EQ(loaded["stone"]->Config(), stoneAgain.get());
    EXPECT_EQ(loaded["wood"]->Count(), 0) << "a new kind starts empty";
    ASSERT_NE(loaded["old"], nullptr) << "a kind no longer configured is kept";
    EXPECT_EQ(loaded["old"]->Count(), 2);
    // Stone and old come from the saved text and wood was added by Init, which makes three.
    EXPECT_EQ(loaded.itemsToSave.size(), 3u);
    EXPECT_EQ(loaded["iron"], nullptr);
    EXPECT_EQ(errors.lines.back(), "Item with ID: iron not found. Check your init function");
}
