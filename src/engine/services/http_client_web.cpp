// The browser's HTTP client: the page's fetch(), whose completion comes back on the main thread
// between frames and is handed on through the engine's queue like the native client's. A URL may
// be relative to the page (the web build asks its own origin for the time).
#include "engine/services/http_client.h"

#include <emscripten.h>

#include <map>

namespace engine {

namespace {

EM_JS(void, soulgate_fetch, (int id, const char* url, double timeoutMs, double maxBody), {
    const done = (status, error, headers, body) =>
        Module.ccall("soulgate_http_done", null, ["number", "number", "string", "string", "string"],
                     [id, status, error, headers, body]);
    let target;
    try {
        target = new URL(UTF8ToString(url), location.href);
    } catch (e) {
        return setTimeout(() => done(0, "bad url", "", ""), 0);
    }
    if (target.protocol !== "http:" && target.protocol !== "https:")
        return setTimeout(() => done(0, "only http and https are allowed", "", ""), 0);
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), timeoutMs);
    fetch(target, {cache: "no-store", signal: abort.signal})
        .then(async (r) => {
            const body = await r.text();
            clearTimeout(timer);
            if (body.length > maxBody) return done(0, "reply too big", "", "");
            let headers = "";
            r.headers.forEach((value, name) => { headers += name + "\n" + value + "\n"; });
            done(r.status, "", headers, body);
        })
        .catch((e) => {
            clearTimeout(timer);
            done(0, abort.signal.aborted ? "timed out" : String(e.message || e), "", "");
        });
});

class FetchHttpClient;
FetchHttpClient* g_client = nullptr;

class FetchHttpClient final : public HttpClient {
public:
    explicit FetchHttpClient(Engine& engine) : engine_(engine) { g_client = this; }
    ~FetchHttpClient() override {
        if (g_client == this) g_client = nullptr;
    }

    void Get(const std::string& url, double timeoutSeconds, Callback done) override {
        const int id = nextId_++;
        waiting_[id] = std::move(done);
        soulgate_fetch(id, url.c_str(), timeoutSeconds * 1000.0, static_cast<double>(CurlHttpClient::kMaxBody));
    }

    void Done(int id, HttpResponse response) {
        auto it = waiting_.find(id);
        if (it == waiting_.end()) return;
        engine_.Post([done = std::move(it->second), response = std::move(response)] { done(response); });
        waiting_.erase(it);
    }

private:
    Engine& engine_;
    int nextId_ = 1;
    std::map<int, Callback> waiting_;
};

}  // namespace

std::unique_ptr<HttpClient> PlatformHttpClient(Engine& engine) { return std::make_unique<FetchHttpClient>(engine); }

}  // namespace engine

// Called by the page when a fetch ended. Header lines come as name, value, name, value...
extern "C" EMSCRIPTEN_KEEPALIVE void soulgate_http_done(int id, int status, const char* error, const char* headers,
                                                         const char* body) {
    if (!engine::g_client) return;  // the client is gone: the completion is dropped, as natively
    engine::HttpResponse r;
    r.completed = status > 0;
    r.status = status;
    r.error = error;
    r.body = body;
    std::string text = headers;
    for (size_t at = 0; at < text.size();) {
        size_t nameEnd = text.find('\n', at);
        if (nameEnd == std::string::npos) break;
        size_t valueEnd = text.find('\n', nameEnd + 1);
        if (valueEnd == std::string::npos) break;
        r.headers.emplace_back(text.substr(at, nameEnd - at), text.substr(nameEnd + 1, valueEnd - nameEnd - 1));
        at = valueEnd + 1;
    }
    if (r.completed && !r.Ok()) r.error = "HTTP " + std::to_string(status);
    engine::g_client->Done(id, std::move(r));
}
