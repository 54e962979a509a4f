#include "meta/world_time_api.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/log/log.h"
#include "engine/services/http_client.h"
#include "engine/services/wall_clock.h"
#include "framework/signals.h"

#include <cmath>
#include <memory>

namespace Vornel {

namespace {
// What one request came back with; shared with its callback, which may outlive the routine.
struct PendingReply {
    bool done = false;
    engine::HttpResponse response;
};
}  // namespace

WorldTimeAPI& WorldTimeAPI::instance() {
    if (WorldTimeAPI* live = Instance()) return *live;
    engine::Engine& e = engine::Engine::Get();
    if (WorldTimeAPI* found = e.FindObjectOfType<WorldTimeAPI>(true)) {
        SetInstance(found);
        found->transform().SetParent(nullptr);
        e.DontDestroyOnLoad(&found->gameObject());
        return *found;
    }
    return *e.CreateGameObject("WorldTimeAPI")->AddComponent<WorldTimeAPI>();
}

void WorldTimeAPI::Awake() {
    WorldTimeAPI* live = Instance();
    const bool second = live && live != this;
    DontDestroySingleton<WorldTimeAPI>::Awake();
    if (second) return;  // this copy is gone
    engine::Engine& e = engine::Engine::Get();
    const engine::WallClock& clock = engine::WallClock::Of(e);
    // Until the network answers, the device's own local time stands in (it is never used for a day).
    utcOffset_ = clock.UtcOffsetSeconds();
    _currentDateTime = static_cast<double>(DateTime::FromUnix(clock.UtcMillis() / 1000 + utcOffset_).seconds) - Monotonic();
    StartRoutine(RequestRoutine());
}

double WorldTimeAPI::Monotonic() const { return engine::WallClock::Of(engine::Engine::Get()).MonotonicSeconds(); }

DateTime WorldTimeAPI::GetCurrentDateTime() const {
    return {static_cast<int64_t>(std::llround(_currentDateTime + Monotonic()))};
}

std::optional<DateTime> WorldTimeAPI::ParseNetworkTime(const std::string& dateHeader, int utcOffsetSeconds) {
    auto gmt = ParseHttpDate(dateHeader);
    if (!gmt || !InNetworkYears(*gmt)) return std::nullopt;
    // The whole offset: dropping its minutes would put the 05:00 day change at the wrong time.
    return gmt->AddSeconds(utcOffsetSeconds);
}

engine::Routine WorldTimeAPI::RequestRoutine() {
    engine::Engine& e = engine::Engine::Get();
    while (!isTimeLoaded_) {
        const TimeSourceConfig defaults;
        const TimeSourceConfig& settings = source ? *source : defaults;
        auto pending = std::make_shared<PendingReply>();
        engine::HttpClient::Of(e).Get(settings.API_URL, settings.requestTimeout,
                                      [pending](const engine::HttpResponse& r) {
                                          pending->response = r;
                                          pending->done = true;
                                      });
        // A plain frame loop: a capturing predicate inside co_await trips GCC 12's coroutine
        // temporaries (the capture is destroyed twice).
        while (!pending->done) co_await engine::NextFrame();
        const engine::HttpResponse& reply = pending->response;
        std::optional<DateTime> now;
        int offset = 0;
        std::string error = reply.error;
        if (reply.Ok()) {
            std::string header = reply.Header("date");
            offset = engine::WallClock::Of(e).UtcOffsetSeconds();
            now = ParseNetworkTime(header, offset);
            if (!now) error = header.empty() ? "no date header" : "unusable date header \"" + header + "\"";
        }
        if (now) {
            utcOffset_ = offset;
            _currentDateTime = static_cast<double>(now->seconds) - Monotonic();
            engine::log::Info("getting real datetime... Success: " + GetCurrentDateTime().ToString());
            isTimeLoaded_ = true;
            SignalBus::Get<SignalWorldTimeGot>().Dispatch();
            co_return;
        }
        engine::log::Info("getting real datetime... Error: " + error);
        // The pauses grow with the time already spent.
        co_await engine::Wait(std::sqrt(e.time().time) + 0.25);
    }
}

SG_TYPE(TimeSourceConfig, engine::Asset) {
    SG_FIELD(API_URL);
    SG_FIELD(requestTimeout);
}

SG_TYPE(WorldTimeAPI, engine::Component) {
    SG_FIELD(source);
}

}  // namespace Vornel
