#pragma once
// Where the bot fights. The frontier, unless it keeps sending the hero out hurt without a kill
// between (three times running): then the location before it, until the money from there has
// been spent at a shop or a good many kills later, as a player who cannot win yet grows stronger
// where it can and tries again now and then.
#include "framework/game_view.h"

namespace app {

class FarmChoice {
public:
    const Vornel::LocationView& Target(const Vornel::GameView& view, const Vornel::LocationView& frontier);
    // The hero turned to walk out of the frontier to heal.
    void Retreated(const Vornel::RecordView& record);
    bool farming() const { return farming_; }

private:
    int retreats_ = 0;
    int killsAtRetreat_ = -1;
    float money_ = 0;  // as last seen: a drop is a purchase
    int killsAtFarm_ = 0;
    bool farming_ = false;
};

}  // namespace app
