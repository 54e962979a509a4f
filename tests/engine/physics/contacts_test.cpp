/*
 * Pins down which contact callbacks the physics world sends, at which step and in what order. A
 * test places colliders, attaches ContactRecorders that append to one shared log, then moves,
 * switches or destroys something, calls Step and compares the lines. Changes between steps show up
 * only once Step has run. TakeLog empties the log, so each comparison covers just what came since
 * the previous one, and a bare TakeLog drops lines that do not matter. The layer matrix and
 * still-contact tests build their own contexts with the shipped settings in place of the fixture's
 * defaults.
 */
#include "engine/physics/physics_test_context.h"

#include <gtest/gtest.h>

#include <functional>

using namespace physics_test;
using Lines = std::vector<std::string>;

namespace {

class ContactsTest : public ::testing::Test, public PhysicsTestContext {};

TEST_F(ContactsTest, TriggerIsEnteredAfterTheStepThenStayedInThenLeft) {
    GameObject* zone = CreateSphere("Zone", {0, 0, 0}, 1, true);
    // Feet at -1 put the middle of the 2 m mover at y = 0, level with the zone's centre.
    CharacterController* hero = CreateMover("Hero", {5, -1, 0});
    // Only the zone's recorder logs stays. The hero's leaves them out, which is why the second
    // step expects a single line.
    Record(zone)->stays = true;
    Record(&hero->gameObject());

    hero->transform().SetPosition({0, -1, 0});
    EXPECT_TRUE(log.empty()) << "nothing before the step";
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"Zone.TriggerEnter(Hero)", "Hero.TriggerEnter(Zone)"}));
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"Zone.TriggerStay(Hero)"}));
    hero->transform().SetPosition({5, -1, 0});
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"Zone.TriggerExit(Hero)", "Hero.TriggerExit(Zone)"}));
}

TEST_F(ContactsTest, MoverPassingThroughTriggerWithinOneStepEntersThenExits) {
    // The gate is 0.2 m thick and the hero goes from x = -3 to 3 in one Move, so it overlaps the
    // gate at neither step. The passage can be known only from the path of the Move.
    GameObject* gate = CreateBox("Gate", {0, 1, 0}, {0.2f, 2, 4}, true);
    CharacterController* hero = CreateMover("Hero", {-3, 0, 0});
    Record(gate);
    Record(&hero->gameObject());
    Step();
    hero->Move({6, 0, 0});
    EXPECT_GT(hero->transform().position().x, 2.9f);
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"Gate.TriggerEnter(Hero)", "Hero.TriggerEnter(Gate)", "Gate.TriggerExit(Hero)",
                                "Hero.TriggerExit(Gate)"}));
    // A passage must leave no contact behind: a further step brings no second exit.
    Step();
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(ContactsTest, TeleportAcrossTriggerIsNotAPassage) {
    GameObject* gate = CreateBox("Gate", {0, 1, 0}, {0.2f, 2, 4}, true);
    CharacterController* hero = CreateMover("Hero", {-3, 0, 0});
    Record(gate);
    Step();
    // Start and end are the same as in the passage test above, but setting the transform sweeps no
    // path, so the gate between them is not entered.
    hero->transform().SetPosition({3, 0, 0});
    Step();
    EXPECT_TRUE(TakeLog().empty());
}

struct SwitchCase {
    const char* name;
    // Receives both objects so that one test body can serve every case; each case switches just
    // the one it is about.
    std::function<void(GameObject& zone, CharacterController& hero, bool on)> toggle;
};

class SwitchOffTest : public ContactsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchOffTest, EndsContactSilentlyAndSwitchingOnInsideEntersAgain) {
    GameObject* zone = CreateSphere("Zone", {0, 1, 0}, 2, true);
    CharacterController* hero = CreateMover("Hero", {0, 0, 0});
    Record(zone);
    Step();
    ASSERT_EQ(TakeLog(), (Lines{"Zone.TriggerEnter(Hero)"}));

    GetParam().toggle(*zone, *hero, false);
    // Two steps, so that an exit delivered one step late would be caught as well.
    Step(2);
    EXPECT_TRUE(TakeLog().empty()) << "no exit for a collider switched off";

    GetParam().toggle(*zone, *hero, true);
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"Zone.TriggerEnter(Hero)"}));

    // Off and on again between two steps is a fresh contact as well.
    GetParam().toggle(*zone, *hero, false);
    // By the next step both sides are enabled and overlap just as before. If overlap alone were
    // compared, the contact would seem to go on as a stay, which this recorder does not log, and
    // the expected enter would be missing.
    GetParam().toggle(*zone, *hero, true);
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"Zone.TriggerEnter(Hero)"}));
}

// The cases switch three different things: the mover component, the whole object that carries it,
// and the trigger's collider. The case name becomes part of the test name, so it must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Ways, SwitchOffTest,
    ::testing::Values(
        SwitchCase{"MoverDisabled", [](GameObject&, CharacterController& h, bool on) { h.SetEnabled(on); }},
        SwitchCase{"MoverObjectDeactivated",
                   [](GameObject&, CharacterController& h, bool on) { h.gameObject().SetActive(on); }},
        SwitchCase{"TriggerDisabled",
                   [](GameObject& z, CharacterController&, bool on) { z.GetComponent<Collider>()->SetEnabled(on); }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ContactsTest, DestroyedColliderEndsWithoutExit) {
    GameObject* zone = CreateSphere("Zone", {0, 1, 0}, 2, true);
    CharacterController* hero = CreateMover("Hero", {0, 0, 0});
    Record(zone);
    Step();
    TakeLog();
    engine.Destroy(&hero->gameObject());
    Step(2);
    EXPECT_TRUE(TakeLog().empty());
    // An empty log would also fit a contact still held for the destroyed hero; the count proves
    // that it was dropped.
    EXPECT_EQ(world->contactCount(), 0u);
}

TEST_F(ContactsTest, EntersComeBeforeExitsInHierarchyOrderOfReceivers) {
    GameObject* first = CreateSphere("First", {0, 1, 0}, 1, true);
    GameObject* level = engine.CreateGameObject("Level");
    // Created third-then-second, but Second is moved in front: hierarchy order, not creation order.
    GameObject* third = CreateSphere("Third", {10, 1, 0}, 1, true, 0, &level->transform());
    GameObject* second = CreateSphere("Second", {10, 1, 0}, 1, true, 0, &level->transform());
    // The roots are now First, Level with Second and Third below it, then Hero, and callbacks
    // follow that order from the top down.
    second->transform().SetSiblingIndex(0);
    CharacterController* hero = CreateMover("Hero", {0, 0, 0});
    for (GameObject* g : {first, second, third, &hero->gameObject()}) Record(g);
    Step();
    TakeLog();

    // One jump leaves First at x = 0 and reaches Second and Third at x = 10, so a single step has
    // both enters and exits to deliver.
    hero->transform().SetPosition({10, 0, 0});
    Step();
    // Enters for all receivers precede the first exit, so First comes after Hero although it is
    // first in the hierarchy. Others are sorted too: Hero hears of Second before Third.
    EXPECT_EQ(TakeLog(), (Lines{"Second.TriggerEnter(Hero)", "Third.TriggerEnter(Hero)", "Hero.TriggerEnter(Second)",
                                "Hero.TriggerEnter(Third)", "First.TriggerExit(Hero)", "Hero.TriggerExit(First)"}));
}

TEST_F(ContactsTest, OrderFollowsTheHierarchyAfterItChanges) {
    GameObject* level = engine.CreateGameObject("Level");
    GameObject* second = CreateSphere("Second", {0, 1, 0}, 1, true, 0, &level->transform());
    GameObject* third = CreateSphere("Third", {0, 1, 0}, 1, true, 0, &level->transform());
    CharacterController* hero = CreateMover("Hero", {9, 0, 0});
    Record(second);
    Record(third);
    Step();
    TakeLog();
    // Takes the hero in and out again in two steps and returns the lines. It starts and ends with
    // the hero outside, so it can be repeated after each change of the hierarchy.
    auto visit = [&] {
        hero->transform().SetPosition({0, 0, 0});
        Step();
        hero->transform().SetPosition({9, 0, 0});
        Step();
        return TakeLog();
    };
    EXPECT_EQ(visit(), (Lines{"Second.TriggerEnter(Hero)", "Third.TriggerEnter(Hero)", "Second.TriggerExit(Hero)",
                              "Third.TriggerExit(Hero)"}));
    // No collider changes place here, only the sibling order, and the next visit must already
    // follow it.
    third->transform().SetSiblingIndex(0);
    EXPECT_EQ(visit(), (Lines{"Third.TriggerEnter(Hero)", "Second.TriggerEnter(Hero)", "Third.TriggerExit(Hero)",
                              "Second.TriggerExit(Hero)"}));
    third->transform().SetParent(nullptr);  // now the last root, after Hero
    EXPECT_EQ(visit(), (Lines{"Second.TriggerEnter(Hero)", "Third.TriggerEnter(Hero)", "Second.TriggerExit(Hero)",
                              "Third.TriggerExit(Hero)"}));
    // Second is still a child of Level and goes with it. Third was made a root just before, so it
    // survives and reports alone.
    engine.Destroy(level);
    Step();
    EXPECT_EQ(visit(), (Lines{"Third.TriggerEnter(Hero)", "Third.TriggerExit(Hero)"}));
}

TEST_F(ContactsTest, TriggerSeesStaticCollidersAndOtherTriggers) {
    GameObject* zone = CreateSphere("Zone", {0, 0, 0}, 1, true);
    CreateBox("Crate", {0.5f, 0, 0}, {1, 1, 1});
    CreateSphere("Aura", {-0.5f, 0, 0}, 1, true);
    // Its near side is at x = 4.5 while the zone reaches only to x = 1, so it must not appear in
    // the log.
    CreateBox("FarCrate", {5, 0, 0}, {1, 1, 1});
    Record(zone);
    Step();
    // None of these is a mover: a trigger reports any solid or trigger it overlaps from the first
    // step on. The others come in hierarchy order, Crate before Aura.
    EXPECT_EQ(TakeLog(), (Lines{"Zone.TriggerEnter(Crate)", "Zone.TriggerEnter(Aura)"}));
}

struct LayerCase {
    // The layer given to the trigger sphere, which the test calls Zone whatever layer it is on.
    const char* zoneLayer;
    const char* otherLayer;
    bool mover;  // the other is a mover, else a static box
    bool touches;
};

// Holds no context itself, since the test body must first load the shipped settings and then build
// a world from them.
class LayerMatrixTest : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerMatrixTest, ShippedMatrixDecidesWhatTouches) {
    PhysicsSettings shipped = ShippedSettings();
    PhysicsTestContext ctx(shipped);
    const LayerCase& c = GetParam();
    GameObject* zone = ctx.CreateSphere("Zone", {0, 1, 0}, 2, true, shipped.NameToLayer(c.zoneLayer));
    int other = shipped.NameToLayer(c.otherLayer);
    // Stops a name that the shipped settings do not know from passing as a pair that does not
    // touch.
    ASSERT_GE(other, 0);
    // Either kind of other has its middle at (0, 1, 0), the centre of the 2 m sphere. Overlap is
    // therefore certain and only the layers decide the outcome.
    if (c.mover) {
        ctx.CreateMover("Other", {0, 0, 0}, other);
    } else {
        ctx.CreateBox("Other", {0, 1, 0}, {1, 1, 1}, false, other);
    }
    ctx.Record(zone);
    ctx.Step();
    EXPECT_EQ(ctx.TakeLog(), c.touches ? Lines{"Zone.TriggerEnter(Other)"} : Lines{});
}

INSTANTIATE_TEST_SUITE_P(Pairs, LayerMatrixTest,
                         ::testing::Values(LayerCase{"Zone", "Player", true, true},
                                           LayerCase{"Zone", "Enemy", true, true},
                                           LayerCase{"Player", "Enemy", true, true},
                                           LayerCase{"Enemy", "Enemy", true, true},
                                           LayerCase{"Player", "Player", true, false},
                                           LayerCase{"Zone", "Zone", true, false},
                                           LayerCase{"Zone", "Wall", false, false},
                                           LayerCase{"Zone", "Ground", false, false},
                                           LayerCase{"Default", "Wall", false, true},
                                           LayerCase{"Default", "Ignore", true, false},
                                           LayerCase{"UI", "Player", true, false}),
                         [](const auto& param) {
                             // Gives names such as Zone_PlayerMover or Default_WallBox. The suffix
                             // tells movers from boxes, and the underscore is used because test
                             // names allow no other punctuation.
                             return std::string(param.param.zoneLayer) + "_" + param.param.otherLayer +
                                    (param.param.mover ? "Mover" : "Box");
                         });

TEST_F(ContactsTest, MoverAgainstWallCollidesUntilItWalksAway) {
    CreateFloor();
    GameObject* wall = CreateBox("Wall", {2, 1, 0}, {1, 2, 10});
    CharacterController* hero = CreateMover("Hero", {0, 0, 0});
    Record(wall);
    Step();
    Walk(*hero, {2, 0, 0});
    Step();
    // The log was not taken after the first step, so this also shows that the step with a 1 m gap
    // to the wall reported nothing.
    EXPECT_EQ(TakeLog(), (Lines{"Wall.CollisionEnter(Hero)"}));
    Step(3);
    EXPECT_TRUE(TakeLog().empty()) << "pressed against it: still one contact";
    Walk(*hero, {-1, 0, 0});
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"Wall.CollisionExit(Hero)"}));
}

// Remembers the last collision it got.
class CollisionProbe : public Component {
public:
    // Keeps a copy, because the test looks at the collision only after the step that delivered it.
    Collision last;
    void OnCollisionEnter(const Collision& c) override { last = c; }
};

TEST_F(ContactsTest, PushedIntoSomethingAndBackBeforeTheStepStillCollides) {
    GameObject* pillar = CreateBox("Pillar", {1.5f, 1, 0}, {1, 2, 1});
    CharacterController* hero = CreateMover("Hero", {0, 0, 0});
    Record(pillar);
    auto* probe = hero->gameObject().AddComponent<CollisionProbe>();
    Step();
    // The pillar's face is at x = 1 and the hero's side at 0.5, so the hero is stopped about
    // halfway through this move.
    uint32_t flags = hero->Move({1, 0, 0});
    EXPECT_TRUE(flags & CollisionFlags::Sides);
    // By the step the hero is back near x = -0.52, far from the pillar. The touch has to be
    // remembered from the first Move, and the step then delivers enter and exit together.
    hero->Move({-1, 0, 0});
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"Pillar.CollisionEnter(Hero)", "Pillar.CollisionExit(Hero)"}));
    ASSERT_NE(probe->last.collider, nullptr);
    EXPECT_EQ(&probe->last.gameObject(), pillar);
    EXPECT_TRUE(Approximately(probe->last.normal, {-1, 0, 0}, 1e-3f)) << "from the pillar towards the hero";
    // The contact point lies on the pillar's face, 1.5 - 0.5, not at the hero's side, which stays
    // a skin away.
    EXPECT_NEAR(probe->last.point.x, 1.0f, 1e-3f);
}

TEST_F(ContactsTest, StaticSolidsTouchingEachOtherReportNothing) {
    CreateFloor();
    // The wall's bottom is at y = 0, exactly on the floor's top, so the two do touch. With neither
    // a mover nor a trigger in the pair there is nothing to report.
    GameObject* wall = CreateBox("Wall", {0, 1, 0}, {1, 2, 1});
    Record(wall);
    Step(2);
    EXPECT_TRUE(TakeLog().empty());
}

// Destroys any mover that enters it, at once.
class Destroyer : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        // The trap also overlaps the Zone trigger and is told of it, so the cast is what keeps the
        // zone alive. Destroying at once, not at a later point, removes the hero while callbacks
        // are still being delivered.
        if (dynamic_cast<CharacterController*>(&other)) engine::Engine::Get().DestroyImmediate(&other.gameObject());
    }
};

TEST_F(ContactsTest, CallbackDestroyingTheOtherObjectDropsItsPendingCallbacks) {
    // The order of creation matters: as the first root the trap receives before the zone and the
    // hero, whose own enters are still waiting when the hero goes.
    GameObject* trap = CreateSphere("Trap", {0, 1, 0}, 1, true);
    GameObject* zone = CreateSphere("Zone", {0, 1, 0}, 2, true);
    trap->AddComponent<Destroyer>();
    CharacterController* hero = CreateMover("Hero", {0, 0, 0});
    Record(zone);
    Record(&hero->gameObject());
    Step();
    // The trap receives first and destroys the hero; nothing more reaches or comes from it.
    EXPECT_EQ(TakeLog(), (Lines{"Zone.TriggerEnter(Trap)"}));
    // The hero's contacts end without an exit, here as for any destroyed collider, so the
    // following step is silent.
    Step();
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(ContactsTest, CallbacksReachDisabledComponentsToo) {
    GameObject* zone = CreateSphere("Zone", {0, 1, 0}, 1, true);
    // This disables the recorder, not the zone's collider, so the contact still forms and only its
    // receiver is switched off.
    Record(zone)->SetEnabled(false);
    CreateMover("Hero", {0, 0, 0});
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"Zone.TriggerEnter(Hero)"}));
}

TEST_F(ContactsTest, TwoDimensionalTriggersEnterAndExit) {
    GameObject* pad = engine.CreateGameObject("Pad");
    auto* padCircle = pad->AddComponent<Collider2D>();
    padCircle->isTrigger = true;
    padCircle->radius = 1;
    GameObject* token = engine.CreateGameObject("Token");
    token->AddComponent<Collider2D>()->radius = 0.5f;
    // The radii add up to 1.5 and the centres are 1.2 apart, so the token starts inside the pad.
    token->transform().SetPosition({1.2f, 0, 0});
    GameObject* ghost = engine.CreateGameObject("Ghost");  // two solid circles meet nothing
    ghost->AddComponent<Collider2D>()->radius = 0.5f;
    // The ghost is 0.8 from the token, less than their radii of 0.5 + 0.5, so these two do
    // overlap. It is 2.0 from the pad, out of its reach of 1.5. Any callback about it would show
    // in the recorded logs.
    ghost->transform().SetPosition({2.0f, 0, 0});
    Record(pad);
    Record(token);
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"Pad.TriggerEnter2D(Token)", "Token.TriggerEnter2D(Pad)"}));
    token->transform().SetPosition({3, 0, 0});
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"Pad.TriggerExit2D(Token)", "Token.TriggerExit2D(Pad)"}));
}

}  // namespace

// Colliders that did not change since the last step are not tested again; their contacts carry on
// (a trigger's stays keep coming, a solid contact stays silent) until something about either side
// changes.
TEST(StillContactsTest, StillCollidersKeepTheirContactsUntilEitherSideChanges) {
    // Each case makes one change after the contacts have settled and lists what the next step must
    // log. Several assign radius, center or layer directly, so the world has to notice a changed
    // value and not just a moved transform.
    struct Case {
        const char* name;
        std::function<void(GameObject& zone, CharacterController& hero)> change;
        Lines after;
    } cases[] = {
        {"nothing changes", [](GameObject&, CharacterController&) {}, {"Zone.TriggerStay(Hero)"}},
        {"the zone shrinks away from the hero",
         [](GameObject& z, CharacterController&) { z.GetComponent<SphereCollider>()->radius = 0.5f; },
         {"Zone.TriggerExit(Hero)"}},
        {"the zone's centre moves off the hero",
         [](GameObject& z, CharacterController&) { z.GetComponent<SphereCollider>()->center = {-3, 0, 0}; },
         {"Zone.TriggerExit(Hero)"}},
        {"the zone's layer stops touching the hero's", [](GameObject& z, CharacterController&) { z.layer = 6; },
         {"Zone.TriggerExit(Hero)"}},
        {"the zone's parent carries it away",
         [](GameObject& z, CharacterController&) { z.transform().parent()->SetPosition({-10, 0, 0}); },
         {"Zone.TriggerExit(Hero)"}},
        {"the hero's layer stops touching the zone's",
         [](GameObject&, CharacterController& h) { h.gameObject().layer = 6; },
         {"Zone.TriggerExit(Hero)", "Wall.CollisionExit(Hero)"}},
        {"the hero is put elsewhere by its transform",
         [](GameObject&, CharacterController& h) { h.transform().SetPosition({8, 0, 0}); },
         {"Zone.TriggerExit(Hero)", "Wall.CollisionExit(Hero)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so that no change carries over into the next one.
        PhysicsTestContext t(ShippedSettings());
        GameObject* place = t.engine.CreateGameObject("Place");
        // The zone reaches from x = -3.5 to 0.5 and covers the hero's middle. It hangs under Place
        // so that one case can move it through its parent alone.
        GameObject* zone = t.CreateSphere("Zone", {-1.5f, 1, 0}, 2, true, 3, &place->transform());
        // The wall's near face is at 1.0 - 0.5 = 0.5, exactly at the hero's side, so the solid
        // contact begins without any Move.
        GameObject* wall = t.CreateBox("Wall", {1.0f, 1, 0}, {1, 2, 2}, false, 4);
        CharacterController* hero = t.CreateMover("Hero", {0, 0, 0}, 1);
        t.Record(zone)->stays = true;
        t.Record(wall);
        t.Step();
        EXPECT_EQ(t.TakeLog(), (Lines{"Zone.TriggerEnter(Hero)", "Wall.CollisionEnter(Hero)"}));
        // Over several unchanged steps the zone's stay must come every time, while the wall, still
        // touched, adds no line.
        for (int i = 0; i < 3; ++i) {
            t.Step();
            EXPECT_EQ(t.TakeLog(), (Lines{"Zone.TriggerStay(Hero)"})) << "still, step " << i;
        }
        c.change(*zone, *hero);
        t.Step();
        // A case that names only the zone also checks that the wall's contact goes on silently.
        // When both end, the zone comes first, as in the hierarchy.
        EXPECT_EQ(t.TakeLog(), c.after);
    }
}
