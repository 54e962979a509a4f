/*
 * Turns game events into analytics calls. The reporting methods pass their optional parameters
 * through DataCreator, which normalizes names and values with StringConverter, logs a summary and
 * returns the list handed to the service. LevelStart stores a level handle that LevelComplete and
 * LevelFailed report against, so a start has to come before them. Instance supplies the shared
 * component and caches it in a static reference.
 */
#include "framework/zestoro_helper.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/log/log.h"
#include "framework/player_data.h"

#include <cctype>

namespace Vornel {

engine::Ref<ZestoroHelper> ZestoroHelper::_instance;

ZestoroHelper& ZestoroHelper::Instance() {
    // The cached reference answers for as long as it resolves; once it is null, the search or
    // creation below runs again.
    if (ZestoroHelper* live = _instance.Get()) return *live;
    engine::Engine& e = engine::Engine::Get();
    engine::AnalyticsService::Of(e);
    ZestoroHelper* helper = e.FindObjectOfType<ZestoroHelper>(true);
    if (!helper) {
        engine::GameObject* go = e.CreateGameObject("ZestoroHelper");
        helper = go->AddComponent<ZestoroHelper>();
    }
    // Survives scene reloads with the level handle it holds; only a root object can be kept.
    if (!helper->transform().parent()) e.DontDestroyOnLoad(&helper->gameObject());
    _instance = helper;
    return *helper;
}

void ZestoroHelper::Prestart(PlayerData& playerData) {
    player = &playerData;
}

std::string ZestoroHelper::StringConverter(const std::string& input) {
    std::string s;
    s.reserve(input.size() + 4);
    for (char c : input) {
        // The cast matters because isupper is undefined for negative char values. Each capital
        // becomes an underscore plus its lowercase form, so "HP" turns into "_h_p".
        if (std::isupper(static_cast<unsigned char>(c))) {
            s += '_';
            s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
            s += c;
        }
    }
    for (char& c : s)
        if (c == ' ') c = '_';
    // One left-to-right pass: three underscores become two.
    std::string merged;
    merged.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        merged += s[i];
        if (s[i] == '_' && i + 1 < s.size() && s[i + 1] == '_') ++i;
    }
    // Drops the underscore left by a leading capital: "Boss Kill" goes through "_boss _kill",
    // "_boss__kill" and "_boss_kill" to "boss_kill". Input that is empty or holds only spaces and
    // underscores gives an empty string; a trailing underscore stays.
    size_t first = merged.find_first_not_of('_');
    return first == std::string::npos ? std::string() : merged.substr(first);
}

engine::AnalyticsData ZestoroHelper::DataCreator(const std::string& eventName, const ZestoroData& data1,
                                                 const ZestoroData& data2, const ZestoroData& data3) const {
    engine::AnalyticsData data;
    std::string text = "=== ZestoroSDK: " + eventName + "\n";
    for (const ZestoroData* d : {&data1, &data2, &data3}) {
        // Absent parameters are skipped, so the list holds zero to three entries in argument
        // order.
        if (!*d) continue;
        std::string name = StringConverter((*d)->name);
        std::string value = StringConverter((*d)->value);
        // The summary has to copy both strings before the next line moves them into the list.
        text += name + " = " + value + "\n";
        data.emplace_back(std::move(name), std::move(value));
    }
    if (logs) engine::log::Debug(text);
    return data;
}

void ZestoroHelper::CustomEvent(const std::string& eventName, const ZestoroData& data1,
                                const ZestoroData& data2, const ZestoroData& data3) {
    std::string name = StringConverter(eventName);
    engine::AnalyticsData data = DataCreator(name, data1, data2, data3);
    auto& service = engine::AnalyticsService::Of(engine::Engine::Get());
    // The publisher's call takes data only with a first parameter; later ones alone are not sent.
    if (data1)
        service.CustomEvent(name, data);
    else
        service.CustomEvent(name);
}

void ZestoroHelper::LevelStart(int level, const ZestoroData& data1, const ZestoroData& data2,
                               const ZestoroData& data3) {
    auto& service = engine::AnalyticsService::Of(engine::Engine::Get());
    // Replaces the previous handle, so a later completion or failure is reported for this level.
    // The string passed to DataCreator below only heads the log summary.
    levelEvent = service.GetLevel(level);
    service.ProgressionStart(levelEvent, DataCreator("progression_start", data1, data2, data3));
}

void ZestoroHelper::LevelComplete(const ZestoroData& data1, const ZestoroData& data2,
                                  const ZestoroData& data3) {
    auto data = DataCreator("progression_complete", data1, data2, data3);
    engine::AnalyticsService::Of(engine::Engine::Get()).ProgressionComplete(levelEvent, data);
}

void ZestoroHelper::LevelFailed(const ZestoroData& data1, const ZestoroData& data2,
                                const ZestoroData& data3) {
    auto data = DataCreator("progression_failed", data1, data2, data3);
    engine::AnalyticsService::Of(engine::Engine::Get()).ProgressionFailed(levelEvent, data);
}

SG_TYPE(ZestoroHelper, engine::Component) {
    SG_FIELD(logs);
}

}  // namespace Vornel
