/*
 * Shows an effect in one of two ways, chosen by whether the asset store has a template path for
 * it. A scene object is reused where it stands, while a template is instantiated at the transform
 * that Node() picks.
 */
#include "feedback/on_object_effect_component.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/log/log.h"
#include "engine/render/particle_system.h"
#include "engine/scene/asset_store.h"
#include "framework/game_data.h"

namespace Vornel {

engine::Transform* OnObjectEffectComponent::Node() const {
    if (engine::Transform* t = target.Get()) return t;
    // The hero's class lives in a later layer; its scene node is all that is needed here.
    const GameData* data = game.Get();
    // Player's class is only declared here, so the object is looked up by id and cast to the
    // engine's base component. A null lookup or a failed cast ends as a null node.
    auto* hero = data ? dynamic_cast<engine::Component*>(engine::objects::Find(data->Player.Id())) : nullptr;
    return hero ? &hero->transform() : nullptr;
}

void OnObjectEffectComponent::PlayEffect() {
    engine::GameObject* fx = effect.Get();
    if (!fx) return;
    engine::Engine& engine = engine::Engine::Get();
    // An empty path means a scene object. This branch returns before Node() is asked, so it needs
    // neither target nor hero.
    if (engine.assets().TemplatePathOf(*fx).empty()) {
        fx->SetActive(true);
        if (auto* particles = fx->GetComponentInChildren<engine::ParticleSystem>()) particles->Play();
        return;
    }
    engine::Transform* node = Node();
    if (!node) {
        engine::log::Warning(gameObject().name + ": OnObjectEffectComponent has no target and no hero to play on");
        return;
    }
    engine::GameObject* copy = engine.Instantiate(*fx, node->position(), node->rotation());
    if (copy && parenting) copy->transform().SetParent(node);
}

SG_SYSTEM(OnObjectEffectComponent, GameSystem) {
    SG_FIELD(effect);
    SG_FIELD(target);
    SG_FIELD(parenting);
}

}  // namespace Vornel
