/*
 * Picks a palette by the player's difficulty and paints the scene with it once. Start rules out
 * headless runs, Update switches itself off and looks up the palette through ForStage, and Apply
 * overwrites camera and light values but multiplies mesh colours. Because of that multiplication,
 * a second Apply on the same scene would tint the meshes twice.
 */
#include "look/stage_look.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "framework/bootstrap.h"
#include "framework/player_data.h"
#include "level/enemy_component.h"

namespace Vornel {

namespace {

// Alpha comes from the first colour alone, so a tint does not alter transparency.
engine::Color Times(const engine::Color& a, const engine::Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a};
}

}  // namespace

const StagePalette* StageLooks::ForStage(int stage) const {
    if (stages.empty()) return nullptr;
    const int n = static_cast<int>(stages.size());
    // The second modulo brings negatives into range: with 3 looks, stage 3 gives 0 and stage -1
    // gives 2.
    return &stages[static_cast<size_t>(((stage % n) + n) % n)];
}

void StageLook::Start() {
    if (gameObject().engine().settings().headless) SetEnabled(false);
}

void StageLook::Update() {
    // Once, at the first frame: the record is read by the bootstrap's own start, after this one's.
    SetEnabled(false);
    const Bootstrap* boot = Bootstrap::Instance();
    const PlayerData* player = boot ? boot->PlayerData() : nullptr;
    const StageLooks* all = looks.Get();
    // Without player data the first look is used; without looks the scene keeps its authored
    // colours.
    if (const StagePalette* palette = all ? all->ForStage(player ? player->difficulty : 0) : nullptr)
        Apply(gameObject().engine(), *palette);
}

void StageLook::Apply(engine::Engine& engine, const StagePalette& palette) {
    if (engine::Camera* cam = engine::Camera::main(engine)) cam->backgroundColor = palette.sky;
    for (engine::Light* light : engine::Light::Enabled(engine).InHierarchyOrder()) {
        light->color = palette.light;
        // The palette's light already has its intensity folded in, so any other factor here would
        // change its brightness again.
        light->intensity = 1;
        light->ambient = palette.ambient;
        light->groundAmbient = palette.groundAmbient;
        light->rimColor = palette.rim;
        light->fogColor = palette.fog;
    }
    // The ground is every lit plane: fields, paths, the camp's floor.
    std::vector<engine::MeshRenderer*> enemyParts;
    for (EnemyComponent* enemy : engine.FindObjectsOfType<EnemyComponent>(true))
        for (engine::MeshRenderer* r : enemy->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
            if (!r->IsKeywordEnabled("UNLIT")) enemyParts.push_back(r);
    for (engine::MeshRenderer* r : engine.FindObjectsOfType<engine::MeshRenderer>(true))
        if (r->mesh == engine::MeshKind::Plane && !r->IsKeywordEnabled("UNLIT")) r->color = Times(r->color, palette.ground);
    // A lit plane under an enemy gets both tints, ground and enemy.
    for (engine::MeshRenderer* r : enemyParts) r->color = Times(r->color, palette.enemy);
}

SG_STRUCT(StagePalette) {
    SG_FIELD(name);
    SG_FIELD(sky);
    SG_FIELD(fog);
    SG_FIELD(light);
    SG_FIELD(ambient);
    SG_FIELD(groundAmbient);
    SG_FIELD(rim);
    SG_FIELD(ground);
    SG_FIELD(enemy);
}

SG_TYPE(StageLooks, engine::Asset) {
    SG_FIELD(stages);
}

SG_TYPE(StageLook, engine::Component) {
    SG_FIELD(looks);
}

}  // namespace Vornel
