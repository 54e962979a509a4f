#pragma once
// Date-times in the preference store, in ZonedDateTime's text form.
#include "meta/date_time.h"

#include <optional>
#include <string>

namespace Vornel {

// The stored date-time, or nullopt when absent. One that does not read back is moved to
// `key` + ".unreadable" with a log line and counts as absent, so a broken value never stops the
// daily features and is still there to look at.
std::optional<ZonedDateTime> ReadStoredDateTime(const std::string& key);
void StoreDateTime(const std::string& key, DateTime value, int utcOffsetSeconds);

}  // namespace Vornel
