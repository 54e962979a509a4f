// Leaving a scene: each root's tree hears OnDisable, then OnDestroy, root after root in scene
// order, and whatever a callback finds in the scene is still alive.
#include "engine/core/register.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;
using testing_support::Calls;

namespace {

// Records its callbacks and, on OnDestroy, what it finds in the scene; `onDestroy` may act.
class TeardownProbe : public Component {
public:
    std::function<void(TeardownProbe&)> onDestroy;
    void OnDisable() override { Calls().Add(gameObject().name + ".OnDisable"); }
    void OnDestroy() override {
        std::string seen;
        for (TeardownProbe* p : Engine::Get().FindObjectsOfType<TeardownProbe>(true))
            seen += (seen.empty() ? "" : " ") + p->gameObject().name;
        Calls().Add(gameObject().name + ".OnDestroy sees " + seen);
        if (onDestroy) onDestroy(*this);
    }
};
SG_TYPE(TeardownProbe, Component) {}

// Three roots a b c, each with a child (a1 b1 c1), a probe on every object.
struct ThreeRoots {
    Engine engine{testing_support::FixtureSettings()};
    std::vector<TeardownProbe*> probes;  // the roots' probes, a b c
    ThreeRoots() {
        for (const char* name : {"a", "b", "c"}) {
            GameObject* root = engine.CreateGameObject(name);
            probes.push_back(root->AddComponent<TeardownProbe>());
            engine.CreateGameObject(std::string(name) + "1", &root->transform())->AddComponent<TeardownProbe>();
        }
    }
};

TEST(SceneTeardown, RootsTearDownInSceneOrderAndSeeOnlyLiveObjects) {
    struct Case {
        const char* name;
        std::function<void(ThreeRoots&)> arrange;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"plain", [](ThreeRoots&) {},
         {"a.OnDisable", "a1.OnDisable", "a.OnDestroy sees a a1 b b1 c c1", "a1.OnDestroy sees a a1 b b1 c c1",
          "b.OnDisable", "b1.OnDisable", "b.OnDestroy sees b b1 c c1", "b1.OnDestroy sees b b1 c c1",
          "c.OnDisable", "c1.OnDisable", "c.OnDestroy sees c c1", "c1.OnDestroy sees c c1"}},
        // A later root destroyed at once from an earlier one's OnDestroy is torn down there, once.
        {"a destroys c",
         [](ThreeRoots& t) {
             GameObject* c = &t.probes[2]->gameObject();
             t.probes[0]->onDestroy = [c](TeardownProbe&) { Engine::Get().DestroyImmediate(c); };
         },
         {"a.OnDisable", "a1.OnDisable", "a.OnDestroy sees a a1 b b1 c c1", "c.OnDisable", "c1.OnDisable",
          "c.OnDestroy sees a a1 b b1 c c1", "c1.OnDestroy sees a a1 b b1 c c1", "a1.OnDestroy sees a a1 b b1",
          "b.OnDisable", "b1.OnDisable", "b.OnDestroy sees b b1", "b1.OnDestroy sees b b1"}},
        // What an OnDestroy spawns belongs to the scene being left, not to the next one.
        {"b spawns",
         [](ThreeRoots& t) {
             t.probes[1]->onDestroy = [](TeardownProbe&) {
                 Engine::Get().CreateGameObject("spawn")->AddComponent<TeardownProbe>();
             };
         },
         {"a.OnDisable", "a1.OnDisable", "a.OnDestroy sees a a1 b b1 c c1", "a1.OnDestroy sees a a1 b b1 c c1",
          "b.OnDisable", "b1.OnDisable", "b.OnDestroy sees b b1 c c1", "b1.OnDestroy sees b b1 c c1 spawn",
          "c.OnDisable", "c1.OnDisable", "c.OnDestroy sees c c1 spawn", "c1.OnDestroy sees c c1 spawn",
          "spawn.OnDisable", "spawn.OnDestroy sees spawn"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ThreeRoots scene;
        k.arrange(scene);
        Calls().Clear();
        std::string error;
        ASSERT_TRUE(scene.engine.LoadSceneNow("scenes/empty.scene.json", error)) << error;
        EXPECT_EQ(Calls().lines, k.expected);
        EXPECT_TRUE(scene.engine.FindObjectsOfType<TeardownProbe>(true).empty());
    }
}

}  // namespace
