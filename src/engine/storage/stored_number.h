#pragma once
// Numbers kept on their own under a key (levels, counters, amounts of the meta modules). A stored
// number is used only inside the range its reader gives: one outside it, not finite, or of another
// kind is kept aside as an unreadable record is ("<key>.corrupt", stored_record.h), the key is
// cleared and the default is used, so a bad value never reaches an index or a sum.
#include "engine/storage/preferences.h"

#include <string_view>

namespace engine {

int LoadStoredInt(Preferences& prefs, std::string_view key, int defaultValue, int min, int max);
float LoadStoredFloat(Preferences& prefs, std::string_view key, float defaultValue, float min, float max);

}  // namespace engine
