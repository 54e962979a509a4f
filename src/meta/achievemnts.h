#pragma once
// Levelled achievements: once a second each one's progress toward its current threshold is read
// from the player's record; a complete level is collected by tapping its widget. Levels are stored
// under "achievements_" + type name on focus changes and destruction. Paying a collected level is
// the business of a listener of SignalAchievementGot.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "framework/achievement_type.h"
#include "meta/achievement_data.h"
#include "meta/achievement_ui_component.h"
#include "framework/signal_bus.h"

#include <map>
#include <memory>
#include <vector>

namespace Vornel {

class AchievementScreen;
class PlayerData;

class Achievemnts final : public engine::Component {
public:
    static inline engine::Ref<Achievemnts> Instance;
    bool debugLogs = true;
    std::vector<std::unique_ptr<AchievementData>> achievmentsList;
    std::map<AchievementType, AchievementData*> achievements;
    WidgetBindings Buttons;
    engine::Ref<AchievementScreen> _screen;
    engine::Ref<PlayerData> player;
    bool _inited = false;
    int _readyCounter = 0;
    static constexpr const char* _achievementPrefix = "achievements_";

    void Awake() override;
    void Init(PlayerData& player, const std::vector<const AchievementConfig*>& configs);
    void GetAchievement(AchievementData* data);
    void Save();

    void OnApplicationFocus(bool) override { Save(); }
    void OnApplicationPause(bool) override { Save(); }
    void OnDestroy() override { Save(); }

private:
    Connections listening;  // ends with the component
    engine::Routine UpdatePass();
    void CheckAll();
    std::vector<AchievementData*> Entries() const;
};

}  // namespace Vornel
