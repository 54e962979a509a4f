/*
 * Picks the location to fight in: Retreated counts retreats in a row with no kill between them,
 * and the next Target call turns three of those into a spell of farming one location back.
 */
#include "app/autoplay/farm_choice.h"

namespace app {

namespace {

constexpr int kRetreatsToFarm = 3;
// Late parameter levels cost hundreds of kills: the frontier is tried again long before.
constexpr int kFarmKills = 60;

}  // namespace

const Vornel::LocationView& FarmChoice::Target(const Vornel::GameView& view, const Vornel::LocationView& frontier) {
    const Vornel::RecordView& record = view.record;
    if (farming_ && (record.money < money_ - 0.5f || record.kills >= killsAtFarm_ + kFarmKills))
        farming_ = false, retreats_ = 0;
    money_ = record.money;
    if (!farming_ && retreats_ >= kRetreatsToFarm) farming_ = true, killsAtFarm_ = record.kills;
    if (!farming_) return frontier;
    const Vornel::LocationView* farm = view.Location(frontier.number - 1);
    return farm ? *farm : frontier;
}

void FarmChoice::Retreated(const Vornel::RecordView& record) {
    // Retreats at 12, 12 and 12 kills count 1, 2, 3; one at 13 starts again at 1.
    retreats_ = record.kills == killsAtRetreat_ ? retreats_ + 1 : 1;
    killsAtRetreat_ = record.kills;
}

}  // namespace app
