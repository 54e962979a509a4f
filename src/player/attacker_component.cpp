#include "player/attacker_component.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/physics/character_controller.h"
#include "engine/render/particle_system.h"
#include "framework/configs.h"
#include "framework/game_data.h"
#include "framework/game_sounds.h"
#include "framework/physics_listeners.h"
#include "framework/player_data.h"
#include "framework/signals.h"
#include "level/enemy_component.h"
#include "player/player_component.h"
#include "framework/ability_values.h"
#include "player/vampirism.h"

#include <algorithm>
#include <cmath>

namespace Vornel {

void AttackerComponent::PreStart(GameData& gameData, PlayerData& playerData, ABConfig& abConfig,
                                 AbilitiesConfig& abilitiesConfig) {
    signalEnemyDamaged = &SignalBus::Get<SignalEnemyDamaged>();
    playerComponent = GetComponent<PlayerComponent>();
    game = &gameData;
    player = &playerData;
    ab = &abConfig;
    abilities = &abilitiesConfig;
    if (enemyToucher) {
        enemyToucher->TriggerEnterEvent +=
            [self = engine::Ref<AttackerComponent>(this)](engine::Transform* t) {
                if (self) self->EnemyTocuhed(t);
            };
        enemyToucher->TriggerExitEvent +=
            [self = engine::Ref<AttackerComponent>(this)](engine::Transform* t) {
                if (self) self->EnemyDeTocuhed(t);
            };
    }
}

void AttackerComponent::EnemyTocuhed(engine::Transform* target) {
    if (!game) return;
    EnemyComponent* enemy = EnemyOf(*game, target);
    if (!enemy || enemy->health <= 0) return;
    auto& touched = game->enemiesTouched;
    if (std::find(touched.begin(), touched.end(), engine::Ref<EnemyComponent>(enemy)) == touched.end())
        touched.emplace_back(enemy);
}

void AttackerComponent::EnemyDeTocuhed(engine::Transform* target) {
    if (!game) return;
    EnemyComponent* enemy = EnemyOf(*game, target);
    if (!enemy) return;
    auto& touched = game->enemiesTouched;
    auto it = std::find(touched.begin(), touched.end(), engine::Ref<EnemyComponent>(enemy));
    if (it != touched.end()) touched.erase(it);
}

void AttackerComponent::Upd() {
    if (!game || game->dead) return;
    auto& touched = game->enemiesTouched;
    if (touched.empty()) {
        attackTimer = game->playerAttackRate * 0.5f;
        return;
    }
    if (attackTimer > 0)
        attackTimer -= engine::GetTime().deltaTime;
    else
        attackTimer = game->playerAttackRate;  // the frame after a strike re-arms and does not strike
    if (attackTimer >= 0) return;

    Swing();
    const engine::Vector3 centre =
        enemyToucher ? enemyToucher->transform().position() : transform().position();
    for (size_t i = touched.size(); i-- > 0;) {
        EnemyComponent* enemy = touched[i].Get();
        if (!enemy || enemy->health <= 0 ||
            engine::Distance(enemy->transform().position(), centre) >= kReach) {
            touched.erase(touched.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        Hit(*enemy);
        // The hit may have killed it, or a handler may have changed the list.
        if (i < touched.size() && touched[i].Get() == enemy && enemy->health <= 0)
            touched.erase(touched.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void AttackerComponent::Swing() {
    engine::ParticleSystem* slash = (AttackIndex == 3 ? rightToLeftSlash : leftToRightSlash).Get();
    if (slash) slash->Play();
    PlayerComponent* hero = playerComponent.Get();
    if (engine::Animator* anim = hero ? hero->Anim.Get() : nullptr)
        anim->SetTrigger("Attack " + std::to_string(AttackIndex));
    // 1, 3, 1, 3, ...: swing 2 is never played.
    AttackIndex = (AttackIndex < 2 ? AttackIndex + 1 : 0) + 1;
}

void AttackerComponent::Hit(EnemyComponent& enemy) {
    if (damageEffect) engine::Engine::Get().Instantiate(*damageEffect, &enemy.transform());

    float d = game->playerDamage / (player->healthCoeff * ab->enemiesHealthCoeff);
    bool crit = false;
    const int critLevel = player->critLevel;
    if (critLevel >= 1 && engine::GetRandom().Value() < AbilityValues::CritChance(*abilities, critLevel)) {
        crit = true;
        d *= AbilityValues::CritFactor(*abilities, critLevel);
    }

    if (!enemy.IsBoss()) {
        if (engine::CharacterController* mover = enemy.Char.Get()) {
            engine::Vector3 away = engine::Normalized(enemy.transform().position() - transform().position());
            mover->Move(away * abilities->attackMoveDistance *
                        std::pow(game->playerAttackRate, abilities->attackMoveDistancePerAttackRate));
        }
    }

    GameSounds::Play(crit ? Sounds::Crit : Sounds::Strike);
    enemy.Damage(d);
    if (signalEnemyDamaged) signalEnemyDamaged->Dispatch(&enemy, d, crit);

    HealByVampirism(*game, *player, d, &transform());
}

SG_TYPE(AttackerComponent, engine::Component) {
    SG_FIELD(leftToRightSlash);
    SG_FIELD(rightToLeftSlash);
    SG_FIELD(damageEffect);
    SG_FIELD(enemyToucher);
    SG_FIELD(playerComponent, engine::kFieldTransient);
    SG_FIELD(attackTimer, engine::kFieldTransient);
    SG_FIELD(AttackIndex, engine::kFieldTransient);
}

}  // namespace Vornel
