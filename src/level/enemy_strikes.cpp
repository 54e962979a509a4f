// The enemies' side of the hero's attack: which contacts are living enemies, and what one strike
// does to each enemy in reach (the damage with its crit roll, the push-back, the hit announced, the
// vampirism heal). Installed behind AttackerComponent when the game is linked in.
#include "engine/core/engine.h"
#include "engine/physics/character_controller.h"
#include "framework/ability_values.h"
#include "framework/configs.h"
#include "framework/game_data.h"
#include "framework/game_sounds.h"
#include "framework/player_data.h"
#include "framework/signals.h"
#include "level/enemy_component.h"
#include "player/attacker_component.h"
#include "player/vampirism.h"

#include <algorithm>
#include <cmath>

namespace Vornel {
namespace {

// Keeps no state of its own: the list of enemies in contact lives in GameData. Touched and
// Detouched maintain that list and Strike walks it. The attacker's game, player, abilities and ab
// must be set before a strike, as they are used without a test.
class LevelEnemyStrikes final : public EnemyStrikes {
public:
    void Touched(AttackerComponent& attacker, engine::Transform* target) override {
        GameData& game = *attacker.game;
        EnemyComponent* enemy = EnemyOf(game, target);
        if (!enemy || enemy->health <= 0) return;
        auto& touched = game.enemiesTouched;
        // A second entry for the same enemy would make one strike hit it twice.
        if (std::find(touched.begin(), touched.end(), engine::Ref<EnemyComponent>(enemy)) == touched.end())
            touched.emplace_back(enemy);
    }

    void Detouched(AttackerComponent& attacker, engine::Transform* target) override {
        GameData& game = *attacker.game;
        EnemyComponent* enemy = EnemyOf(game, target);
        // Health is not tested here, so an enemy that died in contact can still be taken off the
        // list.
        if (!enemy) return;
        auto& touched = game.enemiesTouched;
        auto it = std::find(touched.begin(), touched.end(), engine::Ref<EnemyComponent>(enemy));
        if (it != touched.end()) touched.erase(it);
    }

    void Strike(AttackerComponent& attacker, const engine::Vector3& centre) override {
        auto& touched = attacker.game->enemiesTouched;
        // Going backwards lets entry i be erased without skipping any: erasing 2 leaves 1 and 0
        // where they were.
        for (size_t i = touched.size(); i-- > 0;) {
            EnemyComponent* enemy = touched[i].Get();
            // Contacts can be stale, so each is checked again at the strike. An enemy at exactly
            // kReach is already out, and once dropped it needs a new Touched to return.
            if (!enemy || enemy->health <= 0 ||
                engine::Distance(enemy->transform().position(), centre) >= AttackerComponent::kReach) {
                touched.erase(touched.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            Hit(attacker, *enemy);
            // The hit may have killed it, or a handler may have changed the list.
            if (i < touched.size() && touched[i].Get() == enemy && enemy->health <= 0)
                touched.erase(touched.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

private:
    static void Hit(AttackerComponent& attacker, EnemyComponent& enemy) {
        GameData& game = *attacker.game;
        const PlayerData& player = *attacker.player;
        const AbilitiesConfig& abilities = *attacker.abilities;
        if (attacker.damageEffect) engine::Engine::Get().Instantiate(*attacker.damageEffect, &enemy.transform());

        // Enemy toughness is applied by dividing the damage. A playerDamage of 100 with
        // coefficients 2 and 1.25 gives 40.
        float d = game.playerDamage / (player.healthCoeff * attacker.ab->enemiesHealthCoeff);
        bool crit = false;
        const int critLevel = player.critLevel;
        // At level 0 no random number is drawn. When the roll succeeds, a factor of 2 would turn
        // 40 into 80.
        if (critLevel >= 1 && engine::GetRandom().Value() < AbilityValues::CritChance(abilities, critLevel)) {
            crit = true;
            d *= AbilityValues::CritFactor(abilities, critLevel);
        }

        if (!enemy.IsBoss()) {
            // The push comes before the damage, because a killing hit switches this controller's
            // collision off.
            if (engine::CharacterController* mover = enemy.Char.Get()) {
                engine::Vector3 away = engine::Normalized(enemy.transform().position() - attacker.transform().position());
                // The attack rate scales the push through a power: with an exponent of 0.5, a rate
                // of 4 doubles the distance, and an exponent of 0 makes the rate irrelevant.
                mover->Move(away * abilities.attackMoveDistance *
                            std::pow(game.playerAttackRate, abilities.attackMoveDistancePerAttackRate));
            }
        }

        GameSounds::Play(crit ? Sounds::Crit : Sounds::Strike);
        // Damage is applied before the hit is announced, so listeners see the reduced health and a
        // killing hit has already gone through Kill.
        enemy.Damage(d);
        if (attacker.signalEnemyDamaged) attacker.signalEnemyDamaged->Dispatch(&enemy, d, crit);

        // Receives the full damage after the crit, even if the enemy had less health left.
        HealByVampirism(game, player, d, &attacker.transform());
    }
};

LevelEnemyStrikes gStrikes;

// The initialiser runs during static initialisation and serves only to register the object.
// gStrikes is defined above it, so it is constructed first, and it lasts as long as the program,
// which keeps the stored pointer valid.
[[maybe_unused]] const bool kInstalled = [] {
    AttackerComponent::SetEnemyStrikes(&gStrikes);
    return true;
}();

}  // namespace
}  // namespace Vornel
