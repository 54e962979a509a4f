#pragma once
// The engine log: one line per message on stderr (and to an optional sink for tests).
// Debug lines can be silenced; errors and warnings always print.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

namespace log {
void Write(LogLevel level, std::string_view message);
inline void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
inline void Info(std::string_view m) { Write(LogLevel::Info, m); }
inline void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
inline void Error(std::string_view m) { Write(LogLevel::Error, m); }

void SetDebugEnabled(bool enabled);
bool DebugEnabled();
// Info lines are silenced by --quiet; warnings and errors still print.
void SetQuiet(bool quiet);
// A sink sees every line, silenced or not printed; tests capture the log with it.
using Sink = std::function<void(LogLevel, std::string_view)>;
void SetSink(Sink sink);
}  // namespace log

}  // namespace engine
