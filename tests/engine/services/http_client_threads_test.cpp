// The curl client against a server in the test: what a completion carries, that it arrives on the
// main thread through the frame, and that a stalled or dead server never holds a frame or shutdown.
#include "engine/services/http_client.h"
#include "engine/services/local_http_server.h"

#include "engine/test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

using testing_support::LocalHttpServer;

namespace {

// Runs frames (sleeping a little between them, as a real frame would take time) until `done`.
template <class Pred>
bool FramesUntil(engine::Engine& e, Pred done, double maxSeconds = 10) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        e.Frame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace

TEST(CurlHttpClient, HandsStatusHeadersAndBodyToTheMainThreadAtAFrame) {
    LocalHttpServer server([](int) {
        return LocalHttpServer::Reply{200, {"Date: Thu, 24 Dec 2026 04:59:30 GMT", "X-Two: a"}, "hello"};
    });
    engine::Engine e(testing_support::FixtureSettings());
    auto& http = engine::HttpClient::Of(e);
    std::optional<engine::HttpResponse> got;
    std::thread::id calledOn;
    http.Get(server.Url("/time"), 5, [&](const engine::HttpResponse& r) {
        got = r;
        calledOn = std::this_thread::get_id();
    });
    // Give the worker ample time: still nothing until a frame runs the main-thread queue.
    while (server.requests() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(got);
    ASSERT_TRUE(FramesUntil(e, [&] { return got.has_value(); }));
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_TRUE(got->Ok());
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->Header("date"), "Thu, 24 Dec 2026 04:59:30 GMT");
    EXPECT_EQ(got->Header("x-two"), "a");
    EXPECT_EQ(got->body, "hello");
    EXPECT_EQ(server.lastPath(), "/time");
}

TEST(CurlHttpClient, FailuresCompleteWithAReason) {
    struct Case {
        const char* name;
        LocalHttpServer::Reply reply;
        bool refused;
        bool completed;
        long status;
    };
    const Case cases[] = {
        {"refused", {}, true, false, 0},
        {"timeout", {200, {}, "", 30}, false, false, 0},
        {"server error", {500, {}, "oops"}, false, true, 500},
        {"hang-up", {200, {}, "", 0, true}, false, false, 0},
        {"not found", {404, {}, ""}, false, true, 404},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server([&](int) { return c.reply; });
        engine::Engine e(testing_support::FixtureSettings());
        std::optional<engine::HttpResponse> got;
        engine::HttpClient::Of(e).Get(c.refused ? LocalHttpServer::RefusingUrl() : server.Url(), 0.3,
                                      [&](const engine::HttpResponse& r) { got = r; });
        ASSERT_TRUE(FramesUntil(e, [&] { return got.has_value(); }));
        EXPECT_FALSE(got->Ok());
        EXPECT_EQ(got->completed, c.completed);
        EXPECT_EQ(got->status, c.status);
        EXPECT_FALSE(got->error.empty());
        server.Release();
    }
}

TEST(CurlHttpClient, FramesRunWhileAReplyIsHeldAndRequestsQueueInOrder) {
    LocalHttpServer server([](int i) {
        LocalHttpServer::Reply r{200, {}, std::to_string(i)};
        if (i == 0) r.stallSeconds = 60;  // held until the test releases it
        return r;
    });
    engine::Engine e(testing_support::FixtureSettings());
    std::vector<std::string> bodies;
    auto& http = engine::HttpClient::Of(e);
    http.Get(server.Url(), 60, [&](const engine::HttpResponse& r) { bodies.push_back(r.body); });
    http.Get(server.Url(), 60, [&](const engine::HttpResponse& r) { bodies.push_back(r.body); });
    // A frame that waited on the transfer would never return: the reply is held until released.
    for (int i = 0; i < 30; ++i) e.Frame(1.0 / 60);
    EXPECT_TRUE(bodies.empty());
    server.Release();
    ASSERT_TRUE(FramesUntil(e, [&] { return bodies.size() == 2; }));
    EXPECT_EQ(bodies, (std::vector<std::string>{"0", "1"}));
}

TEST(CurlHttpClient, ShutdownDuringATransferJoinsAtOnceAndDropsTheCompletion) {
    LocalHttpServer server([](int) { return LocalHttpServer::Reply{200, {}, "", 60}; });
    bool called = false;
    auto started = std::chrono::steady_clock::now();
    {
        engine::Engine e(testing_support::FixtureSettings());
        engine::HttpClient::Of(e).Get(server.Url(), 60, [&](const engine::HttpResponse&) { called = true; });
        while (server.requests() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(called);
    // Far below the 60 s the server holds the reply: the transfer was aborted, not waited out.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    server.Release();
}

TEST(RecordingHttpClient, AnswersThroughTheMainThreadQueue) {
    engine::Engine e(testing_support::FixtureSettings());
    auto& http = engine::RecordingHttpClient::InstallOn(e);
    EXPECT_EQ(&engine::HttpClient::Of(e), &http);
    int calls = 0;
    http.Get("http://time.test/", 5, [&](const engine::HttpResponse& r) { calls += r.status == 204; });
    ASSERT_EQ(http.Pending(), 1u);
    http.Answer(0, {true, 204});
    EXPECT_EQ(calls, 0);
    e.Frame(1.0 / 60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(http.Pending(), 0u);
}
