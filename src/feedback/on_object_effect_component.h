#pragma once
// Plays a particle effect on a node: a template is copied there (and with `parenting` follows the
// node), a scene object is switched on and its particle system played. Its node is `target`, or
// the hero when none is set. A game system for its injected GameData; it uses no hook.
#include "engine/core/transform.h"
#include "framework/game_system.h"

namespace Vornel {

class OnObjectEffectComponent : public GameSystem {
public:
    engine::Ref<engine::GameObject> effect;
    engine::Ref<engine::Transform> target;
    bool parenting = false;

    void PlayEffect();

private:
    engine::Transform* Node() const;
};

}  // namespace Vornel
