#include "engine/storage/stored_record.h"

#include "engine/log/log.h"

namespace engine {

void KeepUnreadableRecord(Preferences& prefs, std::string_view key, const std::string& text,
                          const std::string& reason) {
    std::string aside = std::string(key) + ".corrupt";
    prefs.SetString(aside, text);
    log::Error("stored record \"" + std::string(key) + "\": " + reason + "; kept its text as \"" + aside +
               "\" and started with a fresh record");
}

}  // namespace engine
