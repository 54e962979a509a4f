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

// Keeps the stored value aside as an unreadable record is and clears the key; on a read-only store
// it stays where it is. Either way the caller plays the default.
template <class T>
void Refuse(Preferences& prefs, std::string_view key, const StoredValue& v, T min, T max) {
    const std::string reason = "the number " + Shown(v) + " is outside " + std::to_string(min) + " to " + std::to_string(max);
    if (prefs.IsReadOnly())
        log::Error("stored \"" + std::string(key) + "\": " + reason + "; the store is read-only, so the default plays");
    else if (KeepUnreadableRecord(prefs, key, reason))
        prefs.DeleteKey(key);
    else
        log::Error("stored \"" + std::string(key) + "\": " + reason + "; the default plays");
}

}  // namespace

int LoadStoredInt(Preferences& prefs, std::string_view key, int defaultValue, int min, int max) {
    const std::optional<StoredValue> v = prefs.Value(key);
    if (!v) return defaultValue;
    if (v->kind == StoredValue::Kind::Int && v->integer >= min && v->integer <= max) return static_cast<int>(v->integer);
    Refuse(prefs, key, *v, min, max);
    return defaultValue;
}

float LoadStoredFloat(Preferences& prefs, std::string_view key, float defaultValue, float min, float max) {
    const std::optional<StoredValue> v = prefs.Value(key);
    if (!v) return defaultValue;
    // A whole number another tool wrote under a float key is still the number it says.
    const bool number = v->kind == StoredValue::Kind::Float || v->kind == StoredValue::Kind::Int;
    const double n = v->kind == StoredValue::Kind::Float ? v->real : static_cast<double>(v->integer);
    if (number && std::isfinite(n) && n >= min && n <= max) return static_cast<float>(n);
    Refuse(prefs, key, *v, min, max);
    return defaultValue;
}

}  // namespace engine
