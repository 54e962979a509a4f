#pragma once
// What the balance runner reads besides the minute lines: a line when the player level rises, when
// something is bought (a parameter level or a weapon), and one per boss fight with the lowest
// health share the hero had in it. Watches only; the bot's play does not depend on it.
#include "framework/game_view.h"

#include <cstdio>

namespace app {

class ProgressWatch {
public:
    enum class Event { none, level, bought };

    // The milestone seen since the last frame, if any (a level-up first when both happen).
    Event Step(const Vornel::RecordView& record);
    // A new run: what it starts with is not a milestone.
    void Reset();

    // A boss fight begins when a boss turns on the hero and ends when it falls, the hero dies or
    // leaves its location; the line says how.
    void WatchBoss(std::FILE* out, const Vornel::GameView& view);

private:
    int level_ = -1;
    int bought_ = -1;
    int bossLocation_ = -1;  // the location whose boss is being fought; -1 between fights
    float low_ = 1;
    float bossStart_ = 0;  // its health when the fight began
};

// Parameter levels and weapon levels together: each purchase raises it by one.
int Purchases(const Vornel::RecordView& record);

}  // namespace app
