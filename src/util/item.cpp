/*
 * Keeps a count for one kind of item and guards its arithmetic. Operations between two items first
 * pass through SameKind, which compares ids and logs a mismatch, leaving the count alone.
 * Successful changes end in Notify, so listeners see the count after any limit was applied.
 */
#include "util/item.h"

#include "engine/log/log.h"

#include <algorithm>

namespace Vornel {

std::string ItemConfig::Id() const {
    const auto slash = assetPath.find_last_of('/');
    return slash == std::string::npos ? assetPath : assetPath.substr(slash + 1);
}

Item::Item(const ItemConfig* config) { SetConfig(config); }

Item::Item(const ItemConfig* config, float amount) : count(amount) { SetConfig(config); }

void Item::SetConfig(const ItemConfig* config) {
    // The Ref member holds a non-const type, hence the cast; Config() hands the kind out as const
    // again.
    config_ = const_cast<ItemConfig*>(config);
    id = config ? config->Id() : std::string();
}

const std::string& Item::Id() {
    // Follows the asset's current name when a kind is attached. Without one the stored id is
    // returned, which lets a loaded item be matched before its kind is known.
    if (const ItemConfig* c = Config(); c && id != c->Id()) SetConfig(c);
    return id;
}

void Item::Add(float amount) {
    count += amount;
    // With a maximum of 10, adding 5 to 8 gives 13, cut to 10. Kinds without a maximum are not
    // clamped at all.
    if (const ItemConfig* c = Config(); c && c->HasMaxValue()) count = std::clamp(count, 0.0f, c->MaxValue());
    Notify();
}

void Item::Add(Item& item) {
    if (SameKind(item)) Add(item.Count());
}

void Item::Subtract(float amount) {
    // Taking exactly what is held is allowed and leaves 0. Taking 7 from 5 changes nothing,
    // notifies nobody and logs an error.
    if (amount <= count) {
        count = std::max(count - amount, 0.0f);
        Notify();
        return;
    }
    engine::log::Error(
        "You are trying to Subtract count that is bigger than count of this item. Consider using CompareCount() "
        "method before any Subtract operations. This ussue adressed to the item with id: <color=orange>" +
        Id() + "</color>");
}

void Item::Subtract(Item& item) {
    if (SameKind(item)) Subtract(item.Count());
}

bool Item::CompareCount(float amount) const { return amount <= count; }

bool Item::CompareCount(Item& item) { return SameKind(item) && item.Count() <= count; }

bool Item::SameKind(Item& other) {
    if (Id() == other.Id()) return true;
    engine::log::Error("You are trying to make math operation between two items with different type.<color=orange>" +
                       Id() + "</color> and <color=orange>" + other.Id() + "</color>");
    return false;
}

}  // namespace Vornel
