/*
 * Keeps zoned date-times as text in the preferences, moving text that fails to parse out of the
 * way.
 */
#include "meta/stored_date_time.h"

#include "engine/log/log.h"
#include "engine/storage/preferences.h"

namespace Vornel {

std::optional<ZonedDateTime> ReadStoredDateTime(const std::string& key) {
    engine::Preferences& prefs = engine::Prefs();
    std::string text = prefs.GetString(key);
    if (text.empty()) return std::nullopt;
    if (auto parsed = ZonedDateTime::Parse(text)) return parsed;
    engine::log::Warning("stored " + key + " \"" + text + "\" is not a date-time; kept as " + key +
                         ".unreadable and treated as absent");
    // The copy is written before the key is deleted, so the text is not lost between the two
    // steps.
    prefs.SetString(key + ".unreadable", text);
    prefs.DeleteKey(key);
    return std::nullopt;
}

// The offset is always written: 7200 ends the text in +02:00.
void StoreDateTime(const std::string& key, DateTime value, int utcOffsetSeconds) {
    engine::Prefs().SetString(key, ZonedDateTime{value, utcOffsetSeconds}.ToString());
}

}  // namespace Vornel
