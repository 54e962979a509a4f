/*
 * Chooses between the frontier and the location before it, from the retreats, kills and money
 * remembered between calls.
 */
#include "app/autoplay/farm_choice.h"

#include "framework/player_data.h"
#include "level/level_component.h"
#include "level/location_component.h"

namespace app {

namespace {

constexpr int kRetreatsToFarm = 3;
// Late parameter levels cost hundreds of kills: the frontier is tried again long before.
constexpr int kFarmKills = 60;

}  // namespace

const Vornel::LocationComponent& FarmChoice::Target(const Vornel::LevelComponent& level,
                                                    const Vornel::LocationComponent& frontier,
                                                    const Vornel::PlayerData& record) {
    // Compares with the money of the last call, so it must run before money_ is updated. Clearing
    // retreats_ keeps farming from starting again at once.
    if (farming_ && (record.money < money_ - 0.5f || record.kills >= killsAtFarm_ + kFarmKills))
        farming_ = false, retreats_ = 0;
    money_ = record.money;
    if (!farming_ && retreats_ >= kRetreatsToFarm) farming_ = true, killsAtFarm_ = record.kills;
    // Numbers serve as indices here; frontier 0 has nothing before it and is returned itself.
    const int before = frontier.number - 1;
    if (!farming_ || before < 0 || before >= static_cast<int>(level.locations.size())) return frontier;
    const Vornel::LocationComponent* farm = level.locations[static_cast<size_t>(before)].Get();
    return farm ? *farm : frontier;
}

void FarmChoice::Retreated(const Vornel::PlayerData& record) {
    // Meant for one call per walk-out: three calls at 40 kills count 1, 2, 3, and one at 41 starts
    // again at 1.
    retreats_ = record.kills == killsAtRetreat_ ? retreats_ + 1 : 1;
    killsAtRetreat_ = record.kills;
}

}  // namespace app
