/*
 * Checks what analytics events carry and where they end up, with one service that appends JSON
 * lines to a file and one that keeps events in memory. The file tests read the log back and
 * compare names, levels, parameters and times. The in-memory tests install their service on an
 * engine first and then look at the recorded events, using a fake wall clock where the exact time
 * matters.
 */
#include "engine/services/file_analytics.h"
#include "engine/services/recording_analytics.h"

#include "engine/storage/storage_support.h"
#include "engine/test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

using testing_support::LogCapture;
using testing_support::TempDataDir;

namespace {

// A file that cannot be opened yields an empty list, while a line that is not valid JSON throws
// and so fails the test.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

}  // namespace

TEST(FileAnalytics, AppendsOneJsonLinePerEventUnderTheDataDir) {
    TempDataDir dir;
    auto settings = testing_support::FixtureSettings();
    settings.dataDir = dir.path() / "nested";
    engine::Engine e(settings);
    auto& service = engine::AnalyticsService::Of(e);
    // Set by hand, with no frame run, so the logged game time can be compared exactly.
    e.time().time = 12.5;
    service.CustomEvent("first_game_launch");
    auto level = service.GetLevel(3);
    service.ProgressionStart(level, {{"stage", "2"}, {"b", "x"}});

    // The engine is still alive here, so the lines must reach the file as events are reported, not
    // at shutdown.
    auto lines = ReadLines(dir.path() / "nested" / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "first_game_launch");
    EXPECT_FALSE(lines[0].contains("level"));
    EXPECT_TRUE(lines[0]["params"].empty());
    EXPECT_DOUBLE_EQ(lines[0]["gameTime"].get<double>(), 12.5);
    // Only the length of the stamp is checked here; the last test pins its value with a fake
    // clock.
    EXPECT_EQ(lines[0]["wallTime"].get<std::string>().size(), std::string("2026-01-01T00:00:00.000Z").size());
    EXPECT_EQ(lines[1]["name"], "progression_start");
    EXPECT_EQ(lines[1]["level"], 3);
    EXPECT_EQ(lines[1]["params"].dump(), R"({"b":"x","stage":"2"})");  // nlohmann::json sorts keys
}

TEST(FileAnalytics, AnEarlierLogIsAppendedTo) {
    TempDataDir dir;
    auto settings = testing_support::FixtureSettings();
    settings.dataDir = dir.path();
    // Each pass destroys its engine, so the second one meets a log that already exists.
    for (int run = 0; run < 2; ++run) {
        engine::Engine e(settings);
        engine::AnalyticsService::Of(e).CustomEvent("run");
    }
    EXPECT_EQ(ReadLines(dir.path() / "analytics.jsonl").size(), 2u);
}

TEST(FileAnalytics, AnUnwritableDirLogsOnceAndDropsEvents) {
    TempDataDir dir;
    std::filesystem::create_directories(dir.path());
    // The temporary stream closes at the end of this statement, leaving a plain file where the
    // service expects a directory.
    std::ofstream(dir.path() / "file") << "x";
    LogCapture log;
    engine::Time time;
    engine::FakeWallClock clock(time);
    engine::FileAnalytics service(time, clock, dir.path() / "file");  // a file, not a directory
    service.CustomEvent("a");
    service.CustomEvent("b");
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST(AnalyticsService, EachLevelHandleIsNewAndReportsWithoutOneAreDropped) {
    engine::Engine e(testing_support::FixtureSettings());
    auto& rec = engine::RecordingAnalytics::InstallOn(e);
    EXPECT_EQ(&engine::AnalyticsService::Of(e), &rec);
    LogCapture log;
    // The empty handle names no level, so the report is dropped and one error is logged.
    rec.ProgressionFailed({}, {{"reason", "run_away"}});
    EXPECT_TRUE(rec.events.empty());
    EXPECT_EQ(log.errors.size(), 1u);

    // The same level number gives two ids, so two attempts at one level can be told apart.
    auto a = rec.GetLevel(1);
    auto b = rec.GetLevel(1);
    EXPECT_NE(a.id, b.id);
    rec.ProgressionFailed(b, {});
    ASSERT_EQ(rec.events.size(), 1u);
    EXPECT_EQ(rec.events[0].handle.id, b.id);
    EXPECT_EQ(rec.events[0].kind, engine::AnalyticsKind::ProgressionFailed);
}

TEST(AnalyticsService, StampsEventsWithTheEnginesWallClock) {
    engine::Engine e(testing_support::FixtureSettings());
    auto& clock = engine::FakeWallClock::InstallOn(e);
    clock.utcMillisAtStart = 1798084799250;  // 2026-12-24 03:59:59.250 UTC
    auto& rec = engine::RecordingAnalytics::InstallOn(e);
    rec.CustomEvent("a");
    // Shifting the device clock by one second carries 03:59:59.250 over the hour to 04:00:00.250,
    // without a frame having run.
    clock.deviceShiftMillis = 1000;
    rec.CustomEvent("b");
    ASSERT_EQ(rec.events.size(), 2u);
    EXPECT_EQ(rec.events[0].wallTime, "2026-12-24T03:59:59.250Z");
    EXPECT_EQ(rec.events[1].wallTime, "2026-12-24T04:00:00.250Z");
}
