#pragma once
// What a hit looks like: the struck enemy flashes white and its model is knocked back from the
// hero for a moment; a critical hit or a kill adds a camera punch. All of it is for the eye: the
// enemy's body, the game clock and the camera the game reads stay where they are (the punch
// moves only the drawn picture, see Camera::drawOffset). A headless run does none of it.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "engine/render/mesh_renderer.h"
#include "framework/signal_bus.h"

#include <unordered_map>
#include <vector>

namespace Vornel {

class EnemyComponent;

class HitFeedback final : public engine::Component {
public:
    float flashTime = 0.12f;        // seconds a hit's flash fades over
    float knockBack = 0.28f;        // world units the model is thrown back by a hit
    float critKnockBack = 0.55f;    // and by a critical hit or a kill
    float knockBackTime = 0.18f;    // seconds to come back
    float punch = 0.22f;            // camera units of a punch on a critical hit or a kill
    float punchTime = 0.14f;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Struck {
        std::vector<engine::Ref<engine::MeshRenderer>> renderers;
        engine::Ref<engine::Transform> model;
        engine::Vector3 away{0, 0, 0};  // unit direction from the hero, flat
        float strength = 0;             // knock-back distance at the hit
        float age = 1e9f;
        engine::Vector3 written{0, 0, 0}, offset{0, 0, 0};  // what the last frame put on the model
        bool hasWritten = false;
    };
    void Hit(EnemyComponent* enemy, bool strong);
    Struck& StruckOf(EnemyComponent& enemy);
    void Punch(float strength);

    std::unordered_map<uint64_t, Struck> struck_;
    float punchAge_ = 1e9f, punchStrength_ = 0;
    engine::Vector3 punchDirection_{0, 0, 0};
    Connections listening_;
};

}  // namespace Vornel
