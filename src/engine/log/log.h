#pragma once
// The engine log: one line per message on stderr (and to an optional sink for tests), each naming
// the source file and line that wrote it, so a soft failure says where it happened.
// Debug lines can be silenced; errors and warnings always print.
#include <functional>
#include <string>
#include <string_view>

#include "engine/compat/source_location.h"

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

namespace log {
using Where = compat::source_location;
void Write(LogLevel level, std::string_view message, Where where = Where::current());
inline void Debug(std::string_view m, Where w = Where::current()) { Write(LogLevel::Debug, m, w); }
inline void Info(std::string_view m, Where w = Where::current()) { Write(LogLevel::Info, m, w); }
inline void Warning(std::string_view m, Where w = Where::current()) { Write(LogLevel::Warning, m, w); }
inline void Error(std::string_view m, Where w = Where::current()) { Write(LogLevel::Error, m, w); }

// A warning written the first time its place is reached and never again in the process: for a
// guard that can fire every frame in play, so the fault is seen once with where it happened.
void WarningOnce(std::string_view m, Where w = Where::current());

// "engine/core/engine.cpp:120": the place as the line prints it, relative to src/.
std::string Place(const Where& where);

void SetDebugEnabled(bool enabled);
bool DebugEnabled();
// Info lines are silenced by --quiet; warnings and errors still print.
void SetQuiet(bool quiet);
// A sink sees every line, silenced or not printed; tests capture the log with it.
using Sink = std::function<void(LogLevel, std::string_view)>;
void SetSink(Sink sink);
// The same with the place each line came from.
using PlacedSink = std::function<void(LogLevel, std::string_view message, const std::string& place)>;
void SetPlacedSink(PlacedSink sink);
}  // namespace log

}  // namespace engine
