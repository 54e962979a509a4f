#pragma once
// The one door to the publisher's analytics: custom events with up to three name/value parameters
// and the level progression reports. Names and values are turned into lower_snake_case, a summary
// goes to the debug log while `logs` is on, and the event goes to the engine's analytics service.
//
// The shared instance lives on a persistent object, so it and the handle of the latest level start
// outlive scene reloads: a failure reported after a restart still names the level last started.
#include "engine/core/component.h"
#include "engine/services/analytics.h"

#include "engine/compat/charconv.h"
#include <optional>
#include <string>
#include <type_traits>

namespace Vornel {

class PlayerData;

// One event parameter; numbers are taken in their plain decimal form.
struct ZestoroParam {
    std::string name;
    std::string value;

    ZestoroParam(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    ZestoroParam(std::string n, const char* v) : name(std::move(n)), value(v) {}
    template <class T, class = std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>>
    ZestoroParam(std::string n, T v) : name(std::move(n)), value(PlainNumber(v)) {}

    template <class T>
    static std::string PlainNumber(T v) {
        char buf[64];
        std::to_chars_result r;
        if constexpr (std::is_floating_point_v<T>)
            r = engine::compat::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
        else
            r = engine::compat::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, r.ptr);
    }
};
using ZestoroData = std::optional<ZestoroParam>;

class ZestoroHelper final : public engine::Component {
public:
    bool logs = true;
    engine::LevelHandle levelEvent;
    engine::Ref<PlayerData> player;

    // The shared instance: the scene's helper (inactive ones too) on first use, or a new persistent
    // object named "ZestoroHelper" carrying one. First use also starts the analytics service.
    static ZestoroHelper& Instance();

    void Prestart(PlayerData& playerData);
    void CustomEvent(const std::string& eventName, const ZestoroData& data1 = std::nullopt,
                     const ZestoroData& data2 = std::nullopt, const ZestoroData& data3 = std::nullopt);
    void LevelStart(int level, const ZestoroData& data1 = std::nullopt,
                    const ZestoroData& data2 = std::nullopt, const ZestoroData& data3 = std::nullopt);
    void LevelComplete(const ZestoroData& data1 = std::nullopt, const ZestoroData& data2 = std::nullopt,
                       const ZestoroData& data3 = std::nullopt);
    void LevelFailed(const ZestoroData& data1 = std::nullopt, const ZestoroData& data2 = std::nullopt,
                     const ZestoroData& data3 = std::nullopt);

private:
    static engine::Ref<ZestoroHelper> _instance;

    engine::AnalyticsData DataCreator(const std::string& eventName, const ZestoroData& data1,
                                      const ZestoroData& data2, const ZestoroData& data3) const;
    static std::string StringConverter(const std::string& input);
};

}  // namespace Vornel
