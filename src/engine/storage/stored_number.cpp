#include "engine/storage/stored_number.h"

#include "engine/log/log.h"
#include "engine/storage/stored_record.h"

#include <cmath>
#include <string>

namespace engine {

namespace {

std::string Shown(const StoredValue& v) {
    switch (v.kind) {
        case StoredValue::Kind::Int: return std::to_string(v.integer);
        case StoredValue::Kind::Float: return std::to_string(v.real);
        default: return "text \"" + v.text.substr(0, 40) + (v.text.size() > 40 ? "...\"" : "\"");
    }
}

// `value` is the stored one; true when it may be used.
template <class T>
bool Usable(Preferences& prefs, std::string_view key, const std::optional<StoredValue>& value, bool inRange, T min,
            T max) {
    if (!value || inRange) return value.has_value();
    const std::string reason =
        "the number " + Shown(*value) + " is outside " + std::to_string(min) + " to " + std::to_string(max);
    if (prefs.IsReadOnly()) {
        log::Error("stored \"" + std::string(key) + "\": " + reason + "; the store is read-only, so the default plays");
    } else if (KeepUnreadableRecord(prefs, key, reason)) {
        prefs.DeleteKey(key);
    } else {
        log::Error("stored \"" + std::string(key) + "\": " + reason + "; the default plays");
    }
    return false;
}

}  // namespace

int LoadStoredInt(Preferences& prefs, std::string_view key, int defaultValue, int min, int max) {
    const std::optional<StoredValue> v = prefs.Value(key);
    const bool inRange = v && v->kind == StoredValue::Kind::Int && v->integer >= min && v->integer <= max;
    return Usable(prefs, key, v, inRange, min, max) ? static_cast<int>(v->integer) : defaultValue;
}

float LoadStoredFloat(Preferences& prefs, std::string_view key, float defaultValue, float min, float max) {
    const std::optional<StoredValue> v = prefs.Value(key);
    // A float key written as a whole number by another tool is still the number it says.
    double n = !v ? 0 : v->kind == StoredValue::Kind::Float ? v->real : static_cast<double>(v->integer);
    const bool number = v && (v->kind == StoredValue::Kind::Float || v->kind == StoredValue::Kind::Int);
    const bool inRange = number && std::isfinite(n) && n >= min && n <= max;
    return Usable(prefs, key, v, inRange, min, max) ? static_cast<float>(n) : defaultValue;
}

}  // namespace engine
