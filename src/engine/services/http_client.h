#pragma once
// HTTP GET as an engine service. A request never blocks the frame: CurlHttpClient runs transfers
// one after another on its own worker thread and hands each completion to the engine's main-thread
// queue (step 4 of the frame), so callbacks run on the main thread like every other game code.
// RecordingHttpClient keeps the requests for a test, which answers them when it likes;
// OfflineHttpClient refuses them all.
//
// A callback may outlive whatever asked for it: callers that can be destroyed meanwhile check
// their own liveness in the callback (a weak handle).
#include "engine/core/engine.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

struct HttpResponse {
    // The transfer finished (any status); false on a connection failure, a timeout or a refusal.
    bool completed = false;
    long status = 0;
    std::string error;  // why it did not complete, or the status line's meaning for an error status
    std::vector<std::pair<std::string, std::string>> headers;  // names lower-cased, in order received
    std::string body;

    // A transfer that completed with a status below 400.
    bool Ok() const { return completed && status > 0 && status < 400; }
    // The first header of that (lower-case) name, or empty.
    std::string Header(const std::string& name) const;
};

class HttpClient : public EngineModule {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    // The engine's client; a CurlHttpClient is installed on first use. Install another one (or call
    // Of) at start-up: installing adds an engine module.
    static HttpClient& Of(Engine& engine);
    static HttpClient& Install(Engine& engine, std::unique_ptr<HttpClient> client);

    // Starts a GET of `url` (http or https only). `done` runs on the main thread once the transfer
    // ended, at the latest after `timeoutSeconds`.
    virtual void Get(const std::string& url, double timeoutSeconds, Callback done) = 0;
};

// The platform's own client: CurlHttpClient natively (http_client_native.cpp), the page's fetch in
// the browser (http_client_web.cpp).
std::unique_ptr<HttpClient> PlatformHttpClient(Engine& engine);

class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(Engine& engine);
    // Aborts a transfer in progress and joins the worker; completions not yet run are dropped.
    ~CurlHttpClient() override;

    void Get(const std::string& url, double timeoutSeconds, Callback done) override;

    // Replies bigger than this are cut off with an error; a time source sends a few bytes.
    static constexpr size_t kMaxBody = 1 << 20;

private:
    struct Request {
        std::string url;
        double timeoutSeconds;
        Callback done;
    };
    void Run();
    HttpResponse Transfer(void* curl, const Request& request);

    Engine& engine_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> queue_;
    bool stopping_ = false;
    std::thread worker_;  // started with the first request
};

// No network at all: every request fails at once ("offline"), through the main-thread queue like a
// real failure. Headless runs use it, so a test run never reaches the network and stays repeatable.
class OfflineHttpClient final : public HttpClient {
public:
    explicit OfflineHttpClient(Engine& engine) : engine_(engine) {}
    void Get(const std::string& url, double timeoutSeconds, Callback done) override;

private:
    Engine& engine_;
};

class RecordingHttpClient final : public HttpClient {
public:
    explicit RecordingHttpClient(Engine& engine) : engine_(engine) {}
    static RecordingHttpClient& InstallOn(Engine& engine);

    struct Request {
        std::string url;
        double timeoutSeconds;
        Callback done;
        bool answered = false;
    };
    std::vector<Request> requests;

    void Get(const std::string& url, double timeoutSeconds, Callback done) override;
    // Hands `response` to request i's callback through the main-thread queue, as the real client does.
    void Answer(size_t i, HttpResponse response);
    // Requests not answered yet.
    size_t Pending() const;

private:
    Engine& engine_;
};

}  // namespace engine
