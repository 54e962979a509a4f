/*
 * Hands each message to the sinks first, then prints it to stderr with its source place unless its
 * level is silenced. The switches and sinks are globals shared by the whole process, and
 * WarningOnce filters by place before it goes through the same Write.
 */
#include "engine/log/log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace engine::log {

namespace {
bool gDebug = true;
bool gQuiet = false;
Sink gSink;
PlacedSink gPlacedSink;
}  // namespace

std::string Place(const Where& where) {
    std::string_view file = where.file_name();
    // Build paths are absolute; the part from the source root on is what a reader looks up.
    if (size_t at = file.rfind("/src/"); at != std::string_view::npos) file.remove_prefix(at + 5);
    return std::string(file) + ":" + std::to_string(where.line());
}

void Write(LogLevel level, std::string_view message, Where where) {
    if (gSink) gSink(level, message);
    if (gPlacedSink) gPlacedSink(level, message, Place(where));
    if (level == LogLevel::Debug && (!gDebug || gQuiet)) return;
    if (level == LogLevel::Info && gQuiet) return;
    // Indexed by the level's value, so the order must match LogLevel.
    static const char* kPrefix[] = {"debug", "info", "warning", "error"};
    const std::string place = Place(where);
    std::fprintf(stderr, "[%s] %s: %.*s\n", kPrefix[static_cast<int>(level)], place.c_str(),
                 static_cast<int>(message.size()), message.data());
}

void WarningOnce(std::string_view m, Where where) {
    static std::mutex guard;
    static std::set<std::string> written;
    {
        // Held only for the set and released before Write, so a sink that calls WarningOnce itself
        // cannot deadlock here.
        std::lock_guard<std::mutex> lock(guard);
        if (!written.insert(Place(where)).second) return;
    }
    Write(LogLevel::Warning, m, where);
}

void SetDebugEnabled(bool enabled) { gDebug = enabled; }
bool DebugEnabled() { return gDebug; }
void SetQuiet(bool quiet) { gQuiet = quiet; }
void SetSink(Sink sink) { gSink = std::move(sink); }
void SetPlacedSink(PlacedSink sink) { gPlacedSink = std::move(sink); }

}  // namespace engine::log
