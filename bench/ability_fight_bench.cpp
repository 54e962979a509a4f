// The frame cost of a fight in the shipped game: 30 angry skeletons crowd the hero, who stands
// still. Without abilities, and with the slowing aura (level 5) and a vortex kept spinning, whose
// contacts, slow factors and ticks are the abilities' per-frame work. Reports the time per frame.
//
//   BM_FightFrame/0   no abilities
//   BM_FightFrame/1   aura and vortex at work
#include "engine/core/engine.h"
#include "engine/storage/stored_record.h"
#include "framework/bootstrap.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "framework/player_data_installer.h"
#include "level/enemy_component.h"
#include "level/level_component.h"
#include "player/player_component.h"
#include "progression/player_abilities_system.h"
#include "shipped_game.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr int kEnemies = 30;
constexpr double kFrame = 1.0 / 60;

struct Fight {
    ShippedGame shipped;
    std::unique_ptr<engine::Engine>& engine = shipped.engine;
    Vornel::PlayerAbilitiesSystem* abilities = nullptr;
    bool spin = false;

    explicit Fight(bool withAbilities) : spin(withAbilities) {
        Vornel::PlayerData stored;
        stored.FirstLaunch = true;
        if (withAbilities) {
            stored.slowAuraLevel = 5;
            stored.vortexLevel = 1;
        }
        engine::SaveRecord(engine->preferences(), Vornel::PlayerDataInstaller::saveKey, stored);
        shipped.Load("ability_fight_bench");
        for (int i = 0; i < 3; ++i) engine->Frame(kFrame);
        Vornel::GameData& game = *Vornel::Bootstrap::Instance()->GameData();
        abilities = engine->FindObjectOfType<Vornel::PlayerAbilitiesSystem>();
        const engine::Vector3 hero = game.Player->transform().position();
        int placed = 0;
        for (const auto& ref : game.level->allEnemies) {
            Vornel::EnemyComponent* e = ref.Get();
            if (!e || e->IsBoss() || placed == kEnemies) continue;
            // Three rings around the hero, inside the aura; the inner one inside the vortex.
            const float angle = 6.2831853f * static_cast<float>(placed % 10) / 10;
            const float radius = 1.8f + 0.8f * static_cast<float>(placed / 10);
            e->transform().SetPosition(hero + engine::Vector3(std::cos(angle), 0, std::sin(angle)) * radius);
            e->angry = true;
            e->health = e->maxHealth = 1e9f;  // the fight never ends
            ++placed;
        }
        player().maxHealth = 1e9f;
        game.vitals.Restore(player().maxHealth);
        for (int i = 0; i < 30; ++i) Step();
    }
    static Vornel::PlayerData& player() { return *Vornel::Bootstrap::Instance()->PlayerData(); }
    void Step() {
        if (spin && abilities && abilities->vortexWorkTimer <= 0) {
            abilities->vortexTimer = 0;
            abilities->Vortex();
        }
        engine->Frame(kFrame);
    }
};

void BM_FightFrame(benchmark::State& state) {
    Fight fight(state.range(0) != 0);
    for (auto _ : state) fight.Step();
    state.SetLabel(state.range(0) ? "aura + vortex" : "no abilities");
}
BENCHMARK(BM_FightFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
