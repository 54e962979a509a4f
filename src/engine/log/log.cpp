#include "engine/log/log.h"

#include <cstdio>

namespace engine::log {

namespace {
bool gDebug = true;
bool gQuiet = false;
Sink gSink;
}  // namespace

void Write(LogLevel level, std::string_view message) {
    if (gSink) gSink(level, message);
    if (level == LogLevel::Debug && (!gDebug || gQuiet)) return;
    if (level == LogLevel::Info && gQuiet) return;
    static const char* kPrefix[] = {"debug", "info", "warning", "error"};
    std::fprintf(stderr, "[%s] %.*s\n", kPrefix[static_cast<int>(level)], static_cast<int>(message.size()),
                 message.data());
}

void SetDebugEnabled(bool enabled) { gDebug = enabled; }
bool DebugEnabled() { return gDebug; }
void SetQuiet(bool quiet) { gQuiet = quiet; }
void SetSink(Sink sink) { gSink = std::move(sink); }

}  // namespace engine::log
