#pragma once
// A small world for the meta modules: an engine with the standard modules (a fake device clock
// among them), a player record and authored configurations made in code; the network answered by
// the test (or by a real server).
#include "engine/core/engine.h"
#include "engine/services/http_client.h"
#include "engine/services/wall_clock.h"
#include "engine/storage/preferences.h"
#include "framework/player_data.h"
#include "framework/signals.h"
#include "game/game_test_support.h"
#include "meta/achievement_config.h"
#include "meta/date_time.h"
#include "meta/world_time_api.h"

#include <memory>
#include <string>
#include <vector>

namespace meta_testing {

inline engine::EngineSettings Settings(const std::filesystem::path& dataDir) {
    engine::EngineSettings s = game_testing::GameSettings(dataDir);
    return s;
}

// The curl client, noting the game time at which each request goes out.
class TimedCurlClient final : public engine::HttpClient {
public:
    explicit TimedCurlClient(engine::Engine& engine) : engine_(engine), curl_(engine) {}
    void Get(const std::string& url, double timeoutSeconds, Callback done) override {
        sentAt.push_back(engine_.time().time);
        curl_.Get(url, timeoutSeconds, std::move(done));
    }
    std::vector<double> sentAt;

private:
    engine::Engine& engine_;
    engine::CurlHttpClient curl_;
};

class MetaWorld {
public:
    // `realHttp`: the curl client (tests against a local server); otherwise the test answers.
    explicit MetaWorld(const std::filesystem::path& dataDir, bool realHttp = false) : engine(Settings(dataDir)) {
        const engine::StandardModules modules = testing_support::InstallRecordingModules(engine);
        clock = modules.fakeClock;
        if (realHttp) {  // a later client is the one the engine hands out
            auto timed = std::make_unique<TimedCurlClient>(engine);
            curl = timed.get();
            engine::HttpClient::Install(engine, std::move(timed));
        } else {
            http = modules.recordingHttp;
        }
        player = std::make_unique<Vornel::PlayerData>();
    }

    Vornel::AchievementConfig& Config(Vornel::AchievementType type, std::vector<float> values,
                                      std::vector<float> rewards, const std::string& name = "Goal") {
        auto c = std::make_unique<Vornel::AchievementConfig>();
        c->type = type;
        c->Name = name;
        c->value = std::move(values);
        c->reward = std::move(rewards);
        configs.push_back(std::move(c));
        return *configs.back();
    }
    std::vector<const Vornel::AchievementConfig*> Configs() const {
        std::vector<const Vornel::AchievementConfig*> out;
        for (const auto& c : configs) out.push_back(c.get());
        return out;
    }
    template <class T>
    T& Add(const std::string& name) {
        return *engine.CreateGameObject(name)->AddComponent<T>();
    }

    // The network-time object, asking `url` (with a short timeout) from its first frame.
    Vornel::WorldTimeAPI& AddTimeSource(const std::string& url) {
        source = std::make_unique<Vornel::TimeSourceConfig>();
        source->API_URL = url;
        source->requestTimeout = 0.3f;
        engine::GameObject* go = engine.CreateDetached("WorldTimeAPI");
        auto* api = go->AddComponent<Vornel::WorldTimeAPI>();
        api->source = source.get();
        engine.AddToScene(*go, nullptr);
        return *api;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    // Answers the open time request with an HTTP-date.
    void AnswerTime(const std::string& httpDate) {
        ASSERT_NE(http, nullptr);
        for (size_t i = 0; i < http->requests.size(); ++i)
            if (!http->requests[i].answered) {
                engine::HttpResponse r;
                r.completed = true;
                r.status = 200;
                r.headers = {{"date", httpDate}};
                http->Answer(i, r);
                Frames(1);
                return;
            }
        ADD_FAILURE() << "no open time request";
    }

    engine::Preferences& prefs() { return engine.preferences(); }

    Vornel::SignalBus bus;  // the world's own, as a run has; first, so current from the start
    engine::Engine engine;
    engine::FakeWallClock* clock = nullptr;
    engine::RecordingHttpClient* http = nullptr;
    TimedCurlClient* curl = nullptr;  // with realHttp
    std::unique_ptr<Vornel::PlayerData> player;
    std::vector<std::unique_ptr<Vornel::AchievementConfig>> configs;
    std::unique_ptr<Vornel::TimeSourceConfig> source;
};

}  // namespace meta_testing
