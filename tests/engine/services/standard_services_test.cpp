// The standard installer's HTTP client and wall clock: the ones game code finds through `Of`, fakes
// for tests, and no network for headless runs.
#include "engine/services/http_client.h"
#include "engine/services/wall_clock.h"
#include "engine/setup/standard_modules.h"
#include "engine/test_support.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Fixture settings with only the assets root replaced, by the path the build supplies in
// SOULGATE_ASSETS.
engine::EngineSettings ShippedAssets() {
    engine::EngineSettings s = testing_support::FixtureSettings();
    s.assetsRoot = SOULGATE_ASSETS;
    return s;
}

TEST(StandardServices, GameCodeFindsTheInstalledClockAndClient) {
    struct Case {
        const char* name;
        bool recording, offline;
        bool fakeClock, recordingHttp, offlineHttp;
    };
    // With both flags set, recording decides: the second row expects the recording client and
    // offlineHttp false. Offline alone changes the client but leaves the clock a non-fake one.
    const Case cases[] = {
        {"recording", true, false, true, true, false},
        {"recording wins over offline", true, true, true, true, false},
        {"offline", false, true, false, false, true},
        {"real", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each row, so no module installed by one case can be found by the next.
        engine::Engine e(ShippedAssets());
        engine::ModuleSetup setup;
        setup.recordingServices = c.recording;
        setup.offline = c.offline;
        engine::StandardModules m;
        std::string error;
        ASSERT_TRUE(engine::InstallStandardModules(e, setup, m, error)) << error;
        // Addresses are compared, not types: game code must reach the very object that the
        // installer reported.
        EXPECT_EQ(&engine::WallClock::Of(e), m.clock);
        EXPECT_EQ(&engine::HttpClient::Of(e), m.http);
        EXPECT_EQ(dynamic_cast<engine::FakeWallClock*>(m.clock) != nullptr, c.fakeClock);
        // The typed pointers double as a signal to callers: they are null unless the matching fake
        // was installed, and must agree with the dynamic type checked beside them.
        EXPECT_EQ(m.fakeClock != nullptr, c.fakeClock);
        EXPECT_EQ(dynamic_cast<engine::RecordingHttpClient*>(m.http) != nullptr, c.recordingHttp);
        EXPECT_EQ(m.recordingHttp != nullptr, c.recordingHttp);
        EXPECT_EQ(dynamic_cast<engine::OfflineHttpClient*>(m.http) != nullptr, c.offlineHttp);
    }
}

TEST(StandardServices, OfflineRequestsFailOnTheNextFrameOnTheMainThread) {
    engine::Engine e(ShippedAssets());
    engine::ModuleSetup setup;
    setup.offline = true;
    engine::StandardModules m;
    std::string error;
    ASSERT_TRUE(engine::InstallStandardModules(e, setup, m, error)) << error;
    std::optional<engine::HttpResponse> got;
    m.http->Get("https://time.example/", 10, [&](const engine::HttpResponse& r) { got = r; });
    EXPECT_FALSE(got);  // never inside the caller's own code
    // A single frame has to be enough to deliver the failure; the callback writes got with no
    // lock, relying on being run by this thread.
    e.Frame(1.0 / 60);
    ASSERT_TRUE(got);
    // A failed request still reaches its callback, with completed false and the cause in error.
    EXPECT_FALSE(got->completed);
    EXPECT_FALSE(got->Ok());
    EXPECT_EQ(got->error, "offline");
}

}  // namespace
