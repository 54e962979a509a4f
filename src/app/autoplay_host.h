#pragma once
// The bot at the game: after each frame the game fills its view (what a player sees) and the bot
// reads it and queues the next frame's touches. The view is filled only here, so a run without the
// bot pays nothing for it.
#include "app/autoplay/autoplay_bot.h"
#include "framework/game_view.h"
#include "view/game_view_filler.h"

#include <cstdio>

namespace engine {
class Engine;
}

namespace app {

class AutoplayHost {
public:
    // `progress` receives the bot's lines; null for none.
    explicit AutoplayHost(std::FILE* progress) : bot_(progress) {}

    void AfterFrame(engine::Engine& engine);
    // The bot's last line, from the game as the run ends.
    void Finish(engine::Engine& engine);
    const AutoplayBot& bot() const { return bot_; }

private:
    Vornel::GameViewFiller filler_;
    Vornel::GameView view_;
    AutoplayBot bot_;
};

}  // namespace app
