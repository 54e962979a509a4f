// Two engines alive at once (as tests and tools make them) each see only their own enabled
// components and cameras: nothing of one engine's frame leaks into the other's.
#include "engine/core/engine.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/test_support.h"
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

// One object of each kind the frame walks, named after its engine.
void Populate(Engine& engine, const std::string& name) {
    GameObject* go = engine.CreateGameObject(name);
    go->AddComponent<MeshRenderer>();
    go->AddComponent<Light>();
    go->AddComponent<BlobShadow>();
    go->AddComponent<ParticleSystem>();
    go->AddComponent<Camera>();
    engine.CreateGameObject(name + " canvas")->AddComponent<ui::Canvas>();
}

template <class T>
std::vector<std::string> Members(Engine& engine) {
    std::vector<std::string> names;
    for (T* member : T::Enabled(engine).InHierarchyOrder()) names.push_back(member->gameObject().name);
    return names;
}

TEST(PerEngineState, EachEngineSeesOnlyItsOwnMembers) {
    Engine first(testing_support::FixtureSettings());
    Populate(first, "first");
    auto second = std::make_unique<Engine>(testing_support::FixtureSettings());
    Populate(*second, "second");

    for (Engine* e : {&first, second.get()}) {
        const std::string name = e == &first ? "first" : "second";
        EXPECT_EQ(Members<MeshRenderer>(*e), std::vector<std::string>{name});
        EXPECT_EQ(Members<Light>(*e), std::vector<std::string>{name});
        EXPECT_EQ(Members<BlobShadow>(*e), std::vector<std::string>{name});
        EXPECT_EQ(Members<ParticleSystem>(*e), std::vector<std::string>{name});
        EXPECT_EQ(Members<ui::Canvas>(*e), std::vector<std::string>{name + " canvas"});
        ASSERT_NE(Camera::main(*e), nullptr);
        EXPECT_EQ(Camera::main(*e)->gameObject().name, name);
    }

    // The newer engine gone, the older one's sets are whole and it is current again.
    second.reset();
    EXPECT_EQ(Members<MeshRenderer>(first), std::vector<std::string>{"first"});
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->gameObject().name, "first");
}

}  // namespace
