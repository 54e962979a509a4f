/*
 * Runs HTTP GETs on a worker thread and hands each result back through Engine::Post.
 * CurlHttpClient::Get queues a request and starts the worker when there is none; Run takes
 * requests in order and Transfer performs each with libcurl, whose callbacks fill the HttpResponse
 * as data arrives. The mutex guards the queue and the stopping flag, which the destructor, the
 * worker and the progress callback share. The offline and recording clients post their answers the
 * same way, without a thread.
 */
#include "engine/services/http_client.h"

#include "engine/log/log.h"
#include "engine/services/curl_library.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace engine {

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

struct TransferState {
    HttpResponse* response;
    const bool* stopping;  // the client shutting down; read under `mutex`
    std::mutex* mutex;
    bool overflow = false;
};

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<TransferState*>(user);
    std::string_view line(data, size * count);
    // A redirect or a 100 Continue starts a new header block: keep only the last one.
    if (line.starts_with("HTTP/")) state->response->headers.clear();
    // Splits at the first colon, so a value such as "Mon, 10:20:30" keeps its own colons. A line
    // without one, like the blank line that ends a block, adds nothing.
    auto colon = line.find(':');
    if (colon != std::string_view::npos)
        state->response->headers.emplace_back(Lower(Trim(line.substr(0, colon))), Trim(line.substr(colon + 1)));
    return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<TransferState*>(user);
    // Checked before appending, so the body never exceeds kMaxBody: with 1048000 bytes held, a
    // chunk of 576 still fits and one of 577 aborts. The flag lets Transfer tell this abort from
    // other write errors.
    if (state->response->body.size() + size * count > CurlHttpClient::kMaxBody) {
        state->overflow = true;
        return 0;  // aborts the transfer
    }
    state->response->body.append(data, size * count);
    return size * count;
}

// A non-zero result makes curl abort, so a shutdown need not wait out a long timeout. It locks the
// client's mutex on the worker thread, so the worker must not hold that mutex during a transfer.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* state = static_cast<TransferState*>(user);
    std::lock_guard<std::mutex> lock(*state->mutex);
    return *state->stopping ? 1 : 0;
}

}  // namespace

std::string HttpResponse::Header(const std::string& name) const {
    for (const auto& [k, v] : headers)
        if (k == name) return v;
    return {};
}

HttpClient& HttpClient::Of(Engine& engine) {
    if (auto* c = engine.GetModule<HttpClient>()) return *c;
    return Install(engine, PlatformHttpClient(engine));
}

HttpClient& HttpClient::Install(Engine& engine, std::unique_ptr<HttpClient> client) {
    return *engine.AddModule<HttpClient>(std::move(client));
}

// ---------------------------------------------------------------- curl

CurlHttpClient::CurlHttpClient(Engine& engine) : engine_(engine) {}

CurlHttpClient::~CurlHttpClient() {
    {
        // Setting the flag under the lock keeps the worker from missing it between testing its
        // wait condition and going to sleep. The join below must finish before the members the
        // worker uses are destroyed.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void CurlHttpClient::Get(const std::string& url, double timeoutSeconds, Callback done) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back({url, timeoutSeconds, std::move(done)});
        // Tested under the lock, so two callers cannot both start a worker. The new thread blocks
        // on the same lock until this block ends, then finds the request already queued.
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void CurlHttpClient::Run() {
    // One handle for every transfer: it keeps the parsed CA store (and live connections), which
    // cost tens of milliseconds of CPU to build again for each retry.
    const CurlLibrary* lib = CurlLibrary::Get();
    // Without the library both the handle and its deleter are null, which is fine because
    // unique_ptr does not call its deleter for a null pointer. Transfer then answers each request
    // with an error.
    std::unique_ptr<CURL, void (*)(CURL*)> curl(lib ? lib->easyInit() : nullptr, lib ? lib->easyCleanup : nullptr);
    for (;;) {
        Request request;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            request = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs unlocked, so Get can queue more requests meanwhile and OnProgress can take the
        // mutex.
        HttpResponse response = Transfer(curl.get(), request);
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        // Posted under the lock so the engine cannot be torn down between the check and the post.
        engine_.Post([done = std::move(request.done), response = std::move(response)] { done(response); });
    }
}

HttpResponse CurlHttpClient::Transfer(void* curl, const Request& request) {
    HttpResponse response;
    const CurlLibrary* lib = CurlLibrary::Get();
    if (!curl || !lib) {
        response.error = "cannot start a transfer";
        return response;
    }
    // Clears the previous request's options, including pointers to its TransferState, a local that
    // no longer exists. Live connections stay with the handle.
    lib->easyReset(curl);
    TransferState state{&response, &stopping_, &mutex_};
    // At least 1 ms, because curl takes 0 as no time limit: 2.5 s gives 2500, while 0.0004 s
    // truncates to 0 and becomes 1.
    long timeoutMs = std::max(1L, static_cast<long>(request.timeoutSeconds * 1000.0));
    lib->easySetopt(curl, CURLOPT_URL, request.url.c_str());
    lib->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);  // the worker must never take a signal for a timeout
    lib->easySetopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    lib->easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    lib->easySetopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    lib->easySetopt(curl, CURLOPT_HEADERDATA, &state);
    lib->easySetopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    lib->easySetopt(curl, CURLOPT_WRITEDATA, &state);
    // Progress reporting is off by default; without this OnProgress would not be called.
    lib->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    lib->easySetopt(curl, CURLOPT_XFERINFODATA, &state);
    CURLcode code = lib->easyPerform(curl);
    if (code == CURLE_OK) {
        response.completed = true;
        lib->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
        // curl succeeds whatever the HTTP status, so a 404 counts as completed but carries an
        // error text, while a 302 carries none.
        if (response.status >= 400) response.error = "HTTP status " + std::to_string(response.status);
    } else {
        // On failure completed stays false, yet headers and body may hold what arrived before the
        // transfer broke off.
        response.error = state.overflow ? "reply too large" : lib->easyStrerror(code);
    }
    return response;
}

// ---------------------------------------------------------------- offline

void OfflineHttpClient::Get(const std::string&, double, Callback done) {
    HttpResponse refused;
    refused.error = "offline";
    // Posted rather than called here, so the callback does not run inside the caller's Get.
    engine_.Post([done = std::move(done), refused] { done(refused); });
}

// ---------------------------------------------------------------- recording

RecordingHttpClient& RecordingHttpClient::InstallOn(Engine& engine) {
    return static_cast<RecordingHttpClient&>(Install(engine, std::make_unique<RecordingHttpClient>(engine)));
}

void RecordingHttpClient::Get(const std::string& url, double timeoutSeconds, Callback done) {
    requests.push_back({url, timeoutSeconds, std::move(done)});
}

// Each request can be answered once; a repeated or out-of-range index logs an error and posts
// nothing.
void RecordingHttpClient::Answer(size_t i, HttpResponse response) {
    if (i >= requests.size() || requests[i].answered) {
        log::Error("http: no open request " + std::to_string(i) + " to answer");
        return;
    }
    requests[i].answered = true;
    // The callback is copied, not moved, so the recorded request stays whole for later inspection.
    engine_.Post([done = requests[i].done, response = std::move(response)] { done(response); });
}

size_t RecordingHttpClient::Pending() const {
    return static_cast<size_t>(
        std::count_if(requests.begin(), requests.end(), [](const Request& r) { return !r.answered; }));
}

}  // namespace engine
