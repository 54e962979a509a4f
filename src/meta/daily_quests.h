#pragma once
// Daily quests: levelled goals measured from the value at the quest's last reset. A day changes at
// 05:00 local network time; at each day change every quest counts down its reset period and a quest
// whose period ran out starts again at level 0 from the current value. Without network time there
// is no day handling at all, so moving the device clock changes nothing.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "framework/achievement_type.h"
#include "meta/achievement_data.h"
#include "meta/achievement_ui_component.h"
#include "meta/date_time.h"
#include "framework/signal_bus.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vornel {

class AchievementScreen;
class PlayerData;

class DailyQuests final : public engine::Component {
public:
    static inline engine::Ref<DailyQuests> Instance;
    bool debugLogs = true;
    std::vector<std::unique_ptr<AchievementData>> questDatas;
    std::string lastDaily;
    std::string nextDaily;
    std::string spanDaily;
    std::map<AchievementType, AchievementData*> _dictDailyQuests;
    WidgetBindings _dictButtons;
    engine::Ref<AchievementScreen> screen;
    engine::Ref<PlayerData> player;
    bool _inited = false;
    DateTime _lastDailyUpdate;
    DateTime _nextDailyDate;
    int _readyCounter = 0;
    static constexpr const char* _levelPrefix = "level";
    static constexpr const char* _oldvaluePrefix = "oldvalue";
    static constexpr const char* _dayscooldownPrefix = "dayscooldown";
    static constexpr const char* kDailyTimeKey = "DailyTime";

    void Awake() override;
    void Init(PlayerData& player, const std::vector<const AchievementConfig*>& configs);
    std::string GetTimeToNextDaily(int addDays);
    AchievementData* GetQuest(AchievementType type);
    void GetDailyQuest(AchievementData* data);
    void GetDates();
    // Forces the next day change at the next update pass.
    void CheatNextDay();
    void Save();

    void OnApplicationFocus(bool) override { Save(); }
    void OnApplicationPause(bool) override { Save(); }
    void OnDestroy() override { Save(); }

private:
    Connections listening;  // ends with the component
    engine::Routine UpdatePass();
    void NullValues();
    void CheckAll();
    void Collect(AchievementType type);
    std::vector<AchievementData*> Entries() const;
    bool datesKnown_ = false;
};

}  // namespace Vornel
