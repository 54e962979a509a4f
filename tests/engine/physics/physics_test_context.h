#pragma once
// A small world to test physics in: an engine with a physics world, a floor, helpers that place
// colliders and movers, frames of exactly one fixed step, and a recorder of contact callbacks, so
// a test reads "after one step the trigger has been entered once".
#include "engine/core/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"
#include "engine/test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace physics_test {

using namespace engine;

// The settings the game ships with (assets/configs/physics.json).
inline PhysicsSettings ShippedSettings() {
    std::ifstream in(SOULGATE_ASSETS "/configs/physics.json");
    std::stringstream text;
    text << in.rdbuf();
    PhysicsSettings s;
    std::string error;
    if (!ReadPhysicsSettings(Json::parse(text.str(), nullptr, true, true), "physics.json", s, error))
        ADD_FAILURE() << error;
    return s;
}

// Writes "<object>.<callback>(<other object>)" for every contact callback of its object.
class ContactRecorder : public Component {
public:
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(Collider& o) override { Add("TriggerEnter", o.gameObject()); }
    void OnTriggerStay(Collider& o) override {
        if (stays) Add("TriggerStay", o.gameObject());
    }
    void OnTriggerExit(Collider& o) override { Add("TriggerExit", o.gameObject()); }
    void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", c.gameObject()); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c.gameObject()); }
    void OnTriggerEnter2D(Collider2D& o) override { Add("TriggerEnter2D", o.gameObject()); }
    void OnTriggerExit2D(Collider2D& o) override { Add("TriggerExit2D", o.gameObject()); }
    bool stays = false;

private:
    void Add(const char* what, const GameObject& other) {
        log->push_back(gameObject().name + "." + what + "(" + other.name + ")");
    }
};

class PhysicsTestContext {
public:
    explicit PhysicsTestContext(PhysicsSettings settings = {})
        : world(engine.AddModule(std::make_unique<PhysicsWorld>(engine, std::move(settings)))) {}

    Engine engine{testing_support::FixtureSettings()};
    PhysicsWorld* world;
    std::vector<std::string> log;

    // A 200 x 200 m slab whose top is at `top`.
    GameObject* CreateFloor(float top = 0) { return CreateBox("Floor", {0, top - 0.5f, 0}, {200, 1, 200}); }

    GameObject* CreateBox(const std::string& name, const Vector3& center, const Vector3& size, bool trigger = false,
                          int layer = 0, Transform* parent = nullptr) {
        GameObject* go = engine.CreateGameObject(name, parent);
        go->layer = layer;
        go->transform().SetPosition(center);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return go;
    }

    GameObject* CreateSphere(const std::string& name, const Vector3& center, float radius, bool trigger = false,
                             int layer = 0, Transform* parent = nullptr) {
        GameObject* go = engine.CreateGameObject(name, parent);
        go->layer = layer;
        go->transform().SetPosition(center);
        auto* s = go->AddComponent<SphereCollider>();
        s->radius = radius;
        s->isTrigger = trigger;
        return go;
    }

    // A 2 m tall mover of radius 0.5 standing with its feet at `feet`.
    CharacterController* CreateMover(const std::string& name, const Vector3& feet, int layer = 0) {
        GameObject* go = engine.CreateGameObject(name);
        go->layer = layer;
        go->transform().SetPosition(feet);
        auto* m = go->AddComponent<CharacterController>();
        m->center = {0, 1, 0};
        return m;
    }

    ContactRecorder* Record(GameObject* go) {
        auto* r = go->AddComponent<ContactRecorder>();
        r->log = &log;
        return r;
    }

    // Frames of exactly one fixed step each.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.Frame(engine.time().fixedDeltaTime);
    }

    std::vector<std::string> TakeLog() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
};

// Moves a mover in pieces of at most 0.1 m as frames of a walk would: falling while off the ground,
// then the step along the ground.
inline void Walk(CharacterController& m, const Vector3& delta) {
    int pieces = static_cast<int>(std::ceil(Magnitude(delta) / 0.1f));
    for (int i = 0; i <= pieces; ++i) {
        if (!m.isGrounded()) m.Move({0, -0.05f, 0});
        if (i < pieces) m.Move(delta / static_cast<float>(pieces));
    }
}

}  // namespace physics_test
