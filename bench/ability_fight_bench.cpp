// The frame cost of a fight in the shipped game: 30 angry skeletons crowd the hero, who stands
// still. Without abilities, and with the slowing aura (level 5) and a vortex kept spinning, whose
// contacts, slow factors and ticks are the abilities' per-frame work. Reports the time per frame.
//
//   BM_FightFrame/0   no abilities
//   BM_FightFrame/1   aura and vortex at work
#include "engine/core/engine.h"
#include "engine/setup/standard_modules.h"
#include "engine/storage/stored_record.h"
#include "framework/bootstrap.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "framework/player_data_installer.h"
#include "level/enemy_component.h"
#include "level/level_component.h"
#include "player/player_component.h"
#include "progression/player_abilities_system.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kEnemies = 30;
constexpr double kFrame = 1.0 / 60;

struct Fight {
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine;
    Vornel::PlayerAbilitiesSystem* abilities = nullptr;
    bool spin = false;

    explicit Fight(bool withAbilities) : spin(withAbilities) {
        std::string pattern = (std::filesystem::temp_directory_path() / "soulgate-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        engine::EngineSettings s;
        s.assetsRoot = SOULGATE_ASSETS;
        s.dataDir = dir;
        engine = std::make_unique<engine::Engine>(s);
        Vornel::PlayerData stored;
        stored.FirstLaunch = true;
        if (withAbilities) {
            stored.slowAuraLevel = 5;
            stored.vortexLevel = 1;
        }
        engine::SaveRecord(engine->preferences(), Vornel::PlayerDataInstaller::saveKey, stored);
        engine::ModuleSetup setup;
        setup.recordingServices = true;  // no devices, no network
        engine::StandardModules modules;
        std::string error;
        if (!engine::InstallStandardModules(*engine, setup, modules, error) ||
            !engine->LoadSceneNow("scenes/game.scene.json", error)) {
            std::fprintf(stderr, "ability_fight_bench: %s\n", error.c_str());
            std::abort();
        }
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
        game.playerHealth = player().maxHealth = 1e9f;
        for (int i = 0; i < 30; ++i) Step();
    }
    ~Fight() {
        engine.reset();
        std::filesystem::remove_all(dir);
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
