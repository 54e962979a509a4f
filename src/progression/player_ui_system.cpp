#include "progression/player_ui_system.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "feedback/number_text.h"
#include "framework/configs.h"
#include "framework/game_data.h"
#include "framework/game_sounds.h"
#include "framework/player_data.h"
#include "framework/signals.h"
#include "level/enemy_component.h"
#include "player/screen_point.h"
#include "progression/player_screen.h"
#include "util/my.h"

#include <cmath>
#include <string>

namespace Vornel {

std::string StageLabel(int difficulty) { return "STAGE " + std::to_string(difficulty + 1); }

void PlayerUISystem::OnInit() {
    screen = engine::Engine::Get().FindObjectOfType<PlayerScreen>(true);
    if (screen) screen->PreStart(*game);
    listening += SignalBus::Get<SignalEnemyDied>().AddListener(this, &PlayerUISystem::MonsterDied);
}

void PlayerUISystem::OnUpdate() {
    PlayerScreen* s = screen.Get();
    if (!s) return;
    const float need = game->nextLevelExp;
    // Until the level-up check first computes the requirement it is 0: the bar stays empty.
    if (s->xpBar) s->xpBar->fillAmount = need > 0 ? engine::Clamp01(player->exp / need) : 0.0f;
    if (s->xpText) s->xpText->text = NumberText::F0(player->exp) + "/" + NumberText::F0(need);
    // Earnings count up, closing 3 % of the gap per frame and at least 1; spending shows at once,
    // so right after a purchase the purse never reads more than the prices it no longer covers.
    if (engine::ui::Text* purse = s->moneyText.Get()) {
        const float money = std::floor(player->money);
        if (money < static_cast<float>(My::ParseInt(purse->text)))
            purse->text = std::to_string(static_cast<int>(money));
        else
            My::ScoreLerp(*purse, money, 0.03f);
    }
    if (s->stageText) {
        std::string stage = StageLabel(player->difficulty);
        if (s->stageText->text != stage) s->stageText->text = std::move(stage);
    }
    s->Refill();
}

void PlayerUISystem::MonsterDied(EnemyComponent* enemy) {
    PlayerScreen* s = screen.Get();
    if (!s || !enemy) return;
    engine::Vector3 point;
    if (!WorldToScreen(*game, enemy->transform().position() + engine::Vector3(0, 1, 0), point)) return;
    // The coins show the enemy's money value; the amount credited is the kill reward.
    s->SpawnCoins(point, static_cast<int>(enemy->data ? enemy->data->money : 0));
    GameSounds::Play(Sounds::Coin);
}

SG_SYSTEM(PlayerUISystem, GameSystem) {
    SG_FIELD(screen, engine::kFieldTransient);
}

}  // namespace Vornel
