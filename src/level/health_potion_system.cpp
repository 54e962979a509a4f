/*
 * Turns enemy deaths into potion drops and contacts with a potion into healing. The death signal
 * subscribed at init leads to MonsterDied, which checks the enemy's group, spawns the potion and
 * hooks its trigger to Touched. Touched then heals through the shared game data, plays the
 * feedback and destroys the potion.
 */
#include "level/health_potion_system.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/log/log.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween_manager.h"
#include "framework/game_data.h"
#include "framework/game_sounds.h"
#include "framework/physics_listeners.h"
#include "framework/player_data.h"
#include "framework/signals.h"
#include "level/enemy_angry_component.h"
#include "level/enemy_component.h"
#include "player/abilities_component.h"
#include "player/player_component.h"

namespace Vornel {

void HealthPotionSystem::OnInit() {
    listening += SignalBus::Get<SignalEnemyDied>().AddListener(this, &HealthPotionSystem::MonsterDied);
}

// Expects the dying enemy's health to be at zero or below already, since its own group entry is
// checked like the others. With group healths 0, 0 and 4 the third member stops the drop; once it
// falls too, its death drops the potion.
void HealthPotionSystem::MonsterDied(EnemyComponent* enemy) {
    if (!enemy) return;
    if (!healthPotionPrefab) {
        engine::log::WarningOnce("potions: no healthPotionPrefab; no potion drops");
        return;
    }
    // The group includes the enemy itself; a lone enemy drops a potion at every kill.
    if (const EnemyAngryComponent* angrier = enemy->angrier.Get())
        for (const auto& member : angrier->group)
            if (member && member->health > 0) return;
    engine::GameObject* potion =
        engine::Engine::Get().Instantiate(*healthPotionPrefab, enemy->pos, engine::Quaternion{1, 0, 0, 0}, nullptr);
    engine::Transform& t = potion->transform();
    // Starts at scale zero so that the tween has something to grow from.
    t.SetLocalScale(engine::Vector3(0));
    engine::Tweens().ScaleTo(t, 1, 1);
    game->healthPotions.emplace_back(&t);
    if (auto* trigger = potion->GetComponentInChildren<TriggerListenerComponent>())
        trigger->TriggerEnterEvent2 += [self = engine::Ref<HealthPotionSystem>(this)](engine::Transform* toucher,
                                                                                       engine::Transform* own) {
            if (self) self->Touched(toucher, own);
        };
}

void HealthPotionSystem::Touched(engine::Transform* toucher, engine::Transform* potion) {
    const PlayerComponent* hero = game->Player.Get();
    // Only the hero's own object takes the potion; a contact by anything else leaves it lying.
    if (!hero || !toucher || !potion || &toucher->gameObject() != &hero->gameObject()) return;
    game->vitals.Restore(player->maxHealth);
    if (const AbilitiesComponent* abilities = hero->abilities.Get()) AbilitiesComponent::Play(abilities->healEffect.Get());
    GameSounds::Play(Sounds::Potion);
    game->Vibro(GameHaptics::Potion);
    // Potions have no parent: the root is the whole potion, wherever its trigger sits.
    engine::Destroy(&potion->root().gameObject());
}

SG_SYSTEM(HealthPotionSystem, GameSystem) { SG_FIELD(healthPotionPrefab); }

}  // namespace Vornel
