/*
 * Turns enemy deaths into rings of coins and moves them by hand until they expire. Start
 * subscribes to the death signal, Burst fills flying_ with starting states, and LateUpdate
 * integrates them and writes the transforms. Expired coins go inactive into spare_, where later
 * bursts take them before instantiating more.
 */
#include "look/coin_burst.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/time/time.h"
#include "framework/signals.h"
#include "level/enemy_component.h"

#include <cmath>

namespace Vornel {

void CoinBurst::Start() {
    if (gameObject().engine().settings().headless || !coin) {
        SetEnabled(false);
        return;
    }
    const engine::Ref<CoinBurst> self(this);
    listening_ += SignalBus::Get<SignalEnemyDied>().AddListener(this, [self](EnemyComponent* e) {
        if (self && e) self->Burst(*e);
    });
}

void CoinBurst::Burst(const EnemyComponent& enemy) {
    if (!isActiveAndEnabled()) return;
    engine::Engine& e = gameObject().engine();
    const engine::Vector3 feet = enemy.transform().position();
    constexpr float kGoldenAngle = 2.3999632f;
    // Each burst is turned about 137.5 degrees from the last, so coins of successive kills leave
    // in different directions.
    const float start = kGoldenAngle * static_cast<float>(bursts_++);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = nullptr;
        while (!go && !spare_.empty()) {
            // A spare whose object is gone yields null and is dropped, and the search goes on.
            go = spare_.back().Get();
            spare_.pop_back();
        }
        if (!go) go = e.Instantiate(*coin);
        if (!go) return;
        go->SetActive(true);
        const float a = start + 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        // Each coin a little higher than the last, so they do not move as one.
        const float up = upSpeed * (0.8f + 0.4f * static_cast<float>(i) / static_cast<float>(count));
        // The transform is left alone here; LateUpdate sets position, turn and scale, which also
        // undoes the shrinking of a reused coin.
        Flying f;
        f.go = go;
        f.ground = feet.y + 0.22f;
        f.position = feet + engine::Vector3(0, 1.2f, 0);
        f.velocity = {std::sin(a) * outSpeed, up, std::cos(a) * outSpeed};
        f.turn = a * 57.29578f;
        flying_.push_back(f);
    }
}

void CoinBurst::LateUpdate() {
    const float dt = engine::GetTime().deltaTime;
    // Walking backwards allows removal by swapping in the last entry, since that one has already
    // been moved this frame.
    for (size_t i = flying_.size(); i-- > 0;) {
        Flying& f = flying_[i];
        engine::GameObject* go = f.go.Get();
        f.age += dt;
        if (!go || f.age >= life) {
            if (go) {
                go->SetActive(false);
                spare_.push_back(go);
            }
            flying_[i] = flying_.back();
            flying_.pop_back();
            continue;
        }
        f.velocity.y -= gravity * dt;
        f.position += f.velocity * dt;
        // Landing at speed 5 rebounds at 1.75. The second landing zeroes the speed, and later
        // frames just hold the coin at ground height.
        if (f.position.y < f.ground && f.velocity.y < 0) {
            f.position.y = f.ground;
            // One low bounce, then it lies rolling on its edge.
            f.velocity = f.bounced ? engine::Vector3(0, 0, 0) : engine::Vector3(f.velocity.x, -f.velocity.y, f.velocity.z) * 0.35f;
            f.bounced = true;
        }
        f.turn += 360 * turnsPerSecond * dt;
        engine::Transform& t = go->transform();
        t.SetPosition(f.position);
        t.SetEulerAngles({0, f.turn, 0});
        const float left = life - f.age;
        // With life 1.2 and shrink 0.25 the scale stays 1 until age 0.95 and is 0.4 at age 1.1. A
        // shrink of 0 never divides, because left is above 0 here.
        t.SetLocalScale(engine::Vector3(1, 1, 1) * (left < shrink ? left / shrink : 1.0f));
    }
}

SG_TYPE(CoinBurst, engine::Component) {
    SG_FIELD(coin);
    SG_FIELD(count);
    SG_FIELD(life);
    SG_FIELD(shrink);
    SG_FIELD(turnsPerSecond);
    SG_FIELD(upSpeed);
    SG_FIELD(outSpeed);
    SG_FIELD(gravity);
}

}  // namespace Vornel
