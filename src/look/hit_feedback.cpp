/*
 * Draws the reaction to damage and death signals. Hit restarts an enemy's entry in struck_ and,
 * for a strong hit, calls Punch; LateUpdate then ages the entries and writes flash, model offset
 * and camera offset from them. Nothing is queued: a new hit overwrites the running one.
 */
#include "look/hit_feedback.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "framework/bootstrap.h"
#include "framework/game_data.h"
#include "framework/signal_bus.h"
#include "framework/signals.h"
#include "level/enemy_component.h"
#include "player/player_component.h"

namespace Vornel {

namespace {

// Index in the low half, generation in the high half: generation 2, index 5 gives 0x200000005. An
// object that reuses an index therefore does not inherit an old entry.
uint64_t Key(const engine::Object& o) {
    const engine::ObjectId id = o.Id();
    return (static_cast<uint64_t>(id.generation) << 32) | id.index;
}

// 1 at the hit, easing to 0 at `length`.
float Fade(float age, float length) {
    // This test also keeps a length of 0 from dividing, and the initial age of 1e9 counts as long
    // over. Halfway through, the result is 0.25.
    if (age >= length) return 0;
    const float t = 1 - age / length;
    return t * t;
}

}  // namespace

void HitFeedback::Start() {
    // Nothing is drawn headless: there the game runs exactly as if this component were absent.
    if (gameObject().engine().settings().headless) {
        SetEnabled(false);
        return;
    }
    const engine::Ref<HitFeedback> self(this);
    listening_ += SignalBus::Get<SignalEnemyDamaged>().AddListener(this, [self](EnemyComponent* e, float, bool crit) {
        if (self) self->Hit(e, crit);
    });
    listening_ += SignalBus::Get<SignalEnemyDied>().AddListener(this, [self](EnemyComponent* e) {
        if (self) self->Hit(e, true);
    });
}

void HitFeedback::LateUpdate() {
    const float dt = engine::GetTime().deltaTime;
    for (auto it = struck_.begin(); it != struck_.end();) {
        Struck& s = it->second;
        engine::Transform* model = s.model.Get();
        // An entry lives until its model is gone; a faded one keeps writing zero flash and zero
        // offset.
        if (!model) {
            it = struck_.erase(it);
            continue;
        }
        s.age += dt;
        const float flash = Fade(s.age, flashTime);
        for (const auto& r : s.renderers)
            if (engine::MeshRenderer* mr = r.Get()) mr->flash = flash;
        // The animator rewrites the model's pose each frame it animates it; where it did not, the
        // last frame's offset is still on and comes off first.
        engine::Vector3 base = model->localPosition();
        // With a rest position of 1.0 and an offset of 0.2 the model reads 1.2, and the 0.2 is
        // removed again; otherwise knock-backs would pile up frame by frame.
        if (s.hasWritten && base == s.written) base -= s.offset;
        const float back = s.strength * Fade(s.age, knockBackTime);
        s.offset = s.away * back;
        // The offset is in world units but localPosition is in the parent's space: under a parent
        // scaled by 2, 0.28 becomes 0.14.
        if (const engine::Transform* parent = model->parent())
            s.offset = parent->InverseTransformDirection(s.offset) / parent->lossyScale();
        s.written = base + s.offset;
        s.hasWritten = true;
        model->SetLocalPosition(s.written);
        ++it;
    }
    punchAge_ += dt;
    if (engine::Camera* cam = engine::Camera::main())
        cam->drawOffset = punchDirection_ * (punchStrength_ * Fade(punchAge_, punchTime));
}

void HitFeedback::OnDestroy() {
    // Clears what LateUpdate last wrote, since no further frame will fade it out.
    if (engine::Camera* cam = engine::Camera::main()) cam->drawOffset = {0, 0, 0};
}

HitFeedback::Struck& HitFeedback::StruckOf(EnemyComponent& enemy) {
    Struck& s = struck_[Key(enemy)];
    // The model is looked up on the first hit. Without a child named Model the entry stays empty,
    // Hit gives up and the next LateUpdate erases it.
    if (!s.model) {
        if (engine::Transform* model = enemy.transform().Find("Model")) {
            s.model = engine::Ref<engine::Transform>(model);
            for (engine::MeshRenderer* r : model->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
                s.renderers.emplace_back(r);
        }
    }
    return s;
}

void HitFeedback::Hit(EnemyComponent* enemy, bool strong) {
    if (!enemy || !enabled()) return;
    Struck& s = StruckOf(*enemy);
    if (!s.model) return;
    const GameData* game = Bootstrap::Instance() ? Bootstrap::Instance()->GameData() : nullptr;
    const PlayerComponent* hero = game ? game->Player.Get() : nullptr;
    engine::Vector3 away = enemy->transform().position() - (hero ? hero->transform().position() : enemy->transform().position());
    away.y = 0;
    const float length = engine::Magnitude(away);
    // Without a hero, or with both on one spot, the length is 0; away then stays zero instead of
    // being divided, which gives a flash with no knock-back.
    s.away = length > 1e-4f ? away / length : engine::Vector3{0, 0, 0};
    s.strength = strong ? critKnockBack : knockBack;
    s.age = 0;
    if (strong) Punch(enemy->IsBoss() ? punch * 1.6f : punch);
}

void HitFeedback::Punch(float strength) {
    // A jolt along a fresh direction each time, so punches in a row do not all lean one way.
    punchDirection_ = punchDirection_.x > 0 ? engine::Vector3{-0.6f, -0.8f, 0} : engine::Vector3{0.6f, -0.8f, 0};
    punchStrength_ = strength;
    punchAge_ = 0;
}

SG_TYPE(HitFeedback, engine::Component) {
    SG_FIELD(flashTime);
    SG_FIELD(knockBack);
    SG_FIELD(critKnockBack);
    SG_FIELD(knockBackTime);
    SG_FIELD(punch);
    SG_FIELD(punchTime);
}

}  // namespace Vornel
