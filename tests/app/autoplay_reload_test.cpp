// The bot plays on across the scene reload of a stage change.
#include "bot_game.h"
#include "framework/bootstrap.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "engine/platform/screen.h"
#include "player/joystick_system.h"
#include "player/player_component.h"
#include "world/souls_system.h"

#include <gtest/gtest.h>

#include <string>

namespace {

engine::Vector3 HeroAt() {
    const Vornel::GameData* game = Vornel::Bootstrap::Instance()->GameData();
    return game->Player->transform().position();
}

TEST(AutoplayReload, TheHeroWalksAgainAfterAStageChangeInTheMiddleOfADrag) {
    testing_support::BotGame game(1);
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    // After the arrival (2 s), on the way to the master's cage: reloaded at a frame of running.
    game.Play(150);
    bool running = false;
    for (int f = 0; f < 600 && !running; ++f) {
        const engine::Vector3 before = HeroAt();
        game.Play(1);
        running = engine::Magnitude(HeroAt() - before) > 0.06f;
    }
    ASSERT_TRUE(running) << "the bot drags when the stage changes";
    // Accepted as the offer's button accepts it: a 2 s fade, the reload, the 2 s arrival.
    game.engine.FindObjectOfType<Vornel::SoulsSystem>()->NextStage();
    game.Play(2 * 60 + 5);
    ASSERT_EQ(Vornel::Bootstrap::Instance()->PlayerData()->difficulty, 1);
    // The new scene's joystick is centred where the finger went down again (the bot's anchor, 30 %
    // up the screen's middle), not where it had already dragged to: an off centre bent every later
    // drag, and the hero walked away from its goal for minutes after every stage change.
    const auto* joystick = game.engine.FindObjectOfType<Vornel::JoystickSystem>();
    ASSERT_NE(joystick, nullptr);
    int waited = 0;
    for (; waited < 2 * 60 + 10 && !joystick->touched; ++waited) game.Play(1);
    ASSERT_TRUE(joystick->touched) << "the bot takes the joystick again";
    EXPECT_NEAR(joystick->touchPos.x, engine::Screen::width() * 0.5f, 1.0f);
    EXPECT_NEAR(joystick->touchPos.y, engine::Screen::height() * 0.3f, 1.0f);
    game.Play(2 * 60 + 10 - waited);
    const engine::Vector3 start = HeroAt();
    game.Play(300);
    EXPECT_GT(engine::Magnitude(HeroAt() - start), 3.0f) << "a finger held over the reload steers nothing";
}

}  // namespace
