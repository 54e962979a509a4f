/*
 * Checks when the engine calls component callbacks and what becomes of objects that are switched
 * off, destroyed, moved or searched for. Recorder components append a line such as "go.Start" to
 * the shared Calls() log, and a test compares that log with the expected order after running
 * frames. Awake and OnEnable come at once when a component is added to an active object, while
 * Start waits for a frame, so many tests clear the log in between. The later tests cover handles,
 * hierarchy order, world pose and routines.
 */
#include "engine/core/register.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::Calls;

namespace {

// Records every callback with its object's name.
class Recorder : public Component {
public:
    std::string label;
    // A label, when set, replaces the object's name in the log line.
    void Rec(const char* what) { Calls().Add((label.empty() ? gameObject().name : label) + "." + what); }
    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void Update() override { Rec("Update"); }
    void LateUpdate() override { Rec("LateUpdate"); }
    void FixedUpdate() override { Rec("FixedUpdate"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
};

class LateRecorder : public Recorder {};  // execution order 500, like the bootstrap

// Overrides a single callback, so the engine should call it in the Update pass alone.
class UpdateOnly : public Component {
public:
    void Update() override { Calls().Add(gameObject().name + ".Update"); }
};

SG_TYPE(Recorder, Component) { SG_FIELD(label); }
// The higher order puts LateRecorder after a plain Recorder within each pass, whichever was
// created first.
SG_TYPE(LateRecorder, Recorder) { t.ExecutionOrder(500); }
SG_TYPE(UpdateOnly, Component) {}

class LifecycleTest : public ::testing::Test {
protected:
    // The log outlives a single test, so it is emptied before each one.
    void SetUp() override { Calls().Clear(); }
    Engine engine{testing_support::FixtureSettings()};
};

// The late object is created first on purpose: if creation order decided, the expected list would
// come out reversed. The passes are also complete in themselves, with both Starts before the first
// FixedUpdate, and so on through LateUpdate.
TEST_F(LifecycleTest, ExecutionOrderDecidesStartAndUpdateAcrossObjects) {
    GameObject* late = engine.CreateGameObject("late");
    late->AddComponent<LateRecorder>();
    GameObject* early = engine.CreateGameObject("early");
    early->AddComponent<Recorder>();
    // Drops the Awake and OnEnable lines that adding the components has just logged.
    Calls().Clear();
    engine.Frame(1.0 / 50);  // exactly one fixed step
    std::vector<std::string> expected = {"early.Start",      "late.Start",      "early.FixedUpdate",
                                         "late.FixedUpdate", "early.Update",    "late.Update",
                                         "early.LateUpdate", "late.LateUpdate"};
    EXPECT_EQ(Calls().lines, expected);
}

// The child itself is active, but its inactive parent holds back even Awake. Activating the parent
// runs Awake and OnEnable inside SetActive, before any frame, and Start follows in the next frame.
TEST_F(LifecycleTest, InactiveObjectGetsNothingUntilActivated) {
    GameObject* parent = engine.CreateGameObject("parent");
    parent->SetActive(false);
    GameObject* child = engine.CreateGameObject("child", &parent->transform());
    child->AddComponent<Recorder>();
    engine.Frame(1.0 / 50);
    EXPECT_TRUE(Calls().lines.empty());

    parent->SetActive(true);
    EXPECT_EQ(Calls().lines, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    Calls().Clear();
    engine.Frame(1.0 / 50);
    ASSERT_FALSE(Calls().lines.empty());
    EXPECT_EQ(Calls().lines.front(), "child.Start");

    Calls().Clear();
    parent->SetActive(false);
    parent->SetActive(true);
    // Awake and Start run once only; enable and disable pair up.
    EXPECT_EQ(Calls().lines, (std::vector<std::string>{"child.OnDisable", "child.OnEnable"}));
}

// The component is disabled before its first frame, so Start is still owed. SetEnabled(true) logs
// OnEnable at once, and the next frame begins with Start.
TEST_F(LifecycleTest, DisabledComponentSkipsFrameCallsAndStartsWhenEnabled) {
    GameObject* go = engine.CreateGameObject("go");
    auto* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    Calls().Clear();
    engine.Frame(1.0 / 50);
    EXPECT_TRUE(Calls().lines.empty());
    r->SetEnabled(true);
    engine.Frame(1.0 / 50);
    EXPECT_EQ(Calls().lines.at(0), "go.OnEnable");
    EXPECT_EQ(Calls().lines.at(1), "go.Start");
}

TEST_F(LifecycleTest, OnlyOverridingClassesJoinFrameLists) {
    GameObject* go = engine.CreateGameObject("go");
    go->AddComponent<UpdateOnly>();
    Calls().Clear();
    engine.Frame(1.0 / 50);
    EXPECT_EQ(Calls().lines, (std::vector<std::string>{"go.Update"}));
    // The log could not show calls to callbacks that UpdateOnly does not override, so the
    // registered mask is checked to hold the Update bit and nothing else.
    EXPECT_EQ(TypeRegistry::Of<UpdateOnly>()->callbacks, static_cast<uint32_t>(kCallsUpdate));
}

// Destroy only marks the object; the handles stay valid until the frame has run. OnDisable then
// comes right before OnDestroy, as the last two lines of the log.
TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrame) {
    GameObject* go = engine.CreateGameObject("go");
    auto* rec = go->AddComponent<Recorder>();
    Ref<GameObject> goRef(go);
    Ref<Recorder> recRef(rec);
    engine.Destroy(go);
    EXPECT_TRUE(goRef);  // still there for the rest of the frame
    Calls().Clear();
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(Calls().lines.back(), "go.OnDestroy");
    EXPECT_EQ(Calls().lines[Calls().lines.size() - 2], "go.OnDisable");
}

// No frame is run here: the handles must be null as soon as the call returns, including one to the
// transform of a child that was not named in the call.
TEST_F(LifecycleTest, DestroyImmediateClearsHandlesAtOnceIncludingChildren) {
    GameObject* parent = engine.CreateGameObject("parent");
    GameObject* child = engine.CreateGameObject("child", &parent->transform());
    Ref<Transform> childT(&child->transform());
    Ref<GameObject> parentRef(parent);
    engine.DestroyImmediate(parent);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childT);
    EXPECT_TRUE(engine.RootObjects().empty());
}

// A handle that knew only its slot would now resolve to b. The test holds whether or not the slot
// is really reused.
TEST_F(LifecycleTest, HandleToReusedSlotStaysNull) {
    GameObject* a = engine.CreateGameObject("a");
    Ref<GameObject> old(a);
    engine.DestroyImmediate(a);
    GameObject* b = engine.CreateGameObject("b");  // likely takes the freed slot
    EXPECT_FALSE(old);
    EXPECT_EQ(Ref<GameObject>(b)->name, "b");
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            // Update runs again in the second frame; without this flag a second object would be
            // spawned and add its lines to the log.
            if (done) return;
            done = true;
            GameObject* go = Engine::Get().CreateGameObject("spawned");
            go->AddComponent<Recorder>();
        }
    };
    engine.CreateGameObject("host")->AddComponent<Spawner>();
    engine.Frame(1.0 / 60);
    // The new object gets no LateUpdate in this frame either, although that pass comes after the
    // Update that made it.
    EXPECT_EQ(Calls().lines, (std::vector<std::string>{"spawned.Awake", "spawned.OnEnable"}));
    Calls().Clear();
    engine.Frame(1.0 / 50);
    // The first frame's 1/60 s is too short for a fixed step of 0.02 s. With this frame the total
    // is about 0.037 s, enough for exactly one FixedUpdate.
    EXPECT_EQ(Calls().lines, (std::vector<std::string>{"spawned.Start", "spawned.FixedUpdate", "spawned.Update",
                                                       "spawned.LateUpdate"}));
}

TEST_F(LifecycleTest, QueriesFollowHierarchyOrder) {
    GameObject* a = engine.CreateGameObject("a");
    GameObject* b = engine.CreateGameObject("b");
    GameObject* a1 = engine.CreateGameObject("a1", &a->transform());
    GameObject* a2 = engine.CreateGameObject("a2", &a->transform());
    GameObject* a11 = engine.CreateGameObject("a11", &a1->transform());
    // Components are added in scrambled order, so only a depth-first walk of the hierarchy gives
    // a, a1, a11, a2, b. The inactive a2 drops out unless the query is passed true, and Find does
    // not return it.
    for (GameObject* g : {b, a2, a11, a1, a}) g->AddComponent<UpdateOnly>();
    a2->SetActive(false);

    auto names = [](const std::vector<UpdateOnly*>& v) {
        std::vector<std::string> n;
        for (auto* c : v) n.push_back(c->gameObject().name);
        return n;
    };
    EXPECT_EQ(names(engine.FindObjectsOfType<UpdateOnly>()), (std::vector<std::string>{"a", "a1", "a11", "b"}));
    EXPECT_EQ(names(engine.FindObjectsOfType<UpdateOnly>(true)),
              (std::vector<std::string>{"a", "a1", "a11", "a2", "b"}));
    EXPECT_EQ(engine.Find("a2"), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<UpdateOnly>(true)->gameObject().name, "a");
}

// To stay at (0,0,5) in the world, the child's local position must become (-2.5,0,-5): scaled by 2
// it is (-5,0,-10), the 90 degree yaw turns that into (-10,0,5), and the parent's 10 on x brings
// it back. Its local scale becomes 0.5 for the same reason.
TEST_F(LifecycleTest, ReparentKeepsWorldPose) {
    GameObject* p = engine.CreateGameObject("p");
    p->transform().SetLocalPosition({10, 0, 0});
    p->transform().SetLocalRotation(Euler(0, 90, 0));
    p->transform().SetLocalScale({2, 2, 2});
    GameObject* c = engine.CreateGameObject("c");
    c->transform().SetLocalPosition({0, 0, 5});
    c->transform().SetParent(&p->transform());
    EXPECT_TRUE(Approximately(c->transform().position(), Vector3{0, 0, 5}, 1e-4f));
    // A positive yaw turns +z towards +x: the parent's forward is +x.
    EXPECT_TRUE(Approximately(p->transform().forward(), Vector3{1, 0, 0}, 1e-5f));
    EXPECT_TRUE(Approximately(c->transform().lossyScale(), Vector3{1, 1, 1}, 1e-5f));
    // With false the local pose is kept instead, so the world position jumps to the local one.
    c->transform().SetParent(nullptr, false);
    EXPECT_TRUE(Approximately(c->transform().position(), c->transform().localPosition(), 1e-6f));
}

TEST_F(LifecycleTest, DeactivatingStopsRoutines) {
    struct Looper : Component {
        int ticks = 0;
        Routine Loop() {
            // The loop has no exit of its own; it ends when its component's object is deactivated.
            for (;;) {
                ++ticks;
                co_await NextFrame();
            }
        }
        void Start() override { StartRoutine(Loop()); }
    };
    GameObject* go = engine.CreateGameObject("go");
    auto* l = go->AddComponent<Looper>();
    engine.Frame(1.0 / 60);  // Start runs the routine to its first wait
    engine.Frame(1.0 / 60);
    EXPECT_EQ(l->ticks, 2);
    // Deactivating drops the routine for good. Reactivating does not bring it back, because Start,
    // which launched it, runs only once, so ticks stays at 2.
    go->SetActive(false);
    go->SetActive(true);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(l->ticks, 2);
    EXPECT_EQ(engine.routines().Count(), 0u);
}

}  // namespace
