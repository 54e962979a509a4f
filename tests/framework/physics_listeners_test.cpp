/*
 * Checks the components that turn physics callbacks into events carrying transforms. Some tests
 * call the callbacks directly to pin down the order of events, others move bodies through a
 * physics world and let its steps raise them. Subscribers append a line per event to a log, and
 * TakeLog hands it over and empties it, so each comparison covers only what happened since the
 * last.
 */
#include "framework/physics_listeners.h"

#include "engine/physics/physics_test_context.h"

#include <gtest/gtest.h>

using namespace physics_test;
using Vornel::CollisionListener;
using Vornel::CollisionListener2D;
using Vornel::TriggerListenerComponent;
using Lines = std::vector<std::string>;

namespace {

class RelayTest : public ::testing::Test, public PhysicsTestContext {
protected:
    // Subscribers that write "<relay object>.<event>(<other>[, <self>])".
    void Listen(TriggerListenerComponent& r, bool oneArgument = true, bool twoArguments = true) {
        // The handlers run after Listen has returned, so the prefix is copied into them and not
        // referenced.
        std::string at = r.gameObject().name + ".";
        auto one = [this, at](const char* name) {
            return [this, at, name](Transform* other) { log.push_back(at + name + "(" + other->gameObject().name + ")"); };
        };
        auto two = [this, at](const char* name) {
            return [this, at, name](Transform* other, Transform* self) {
                log.push_back(at + name + "(" + other->gameObject().name + ", " + self->gameObject().name + ")");
            };
        };
        // The two families can be subscribed separately, so a test can check that one works
        // without the other, or tell two relays apart by the shape of their lines.
        if (oneArgument) {
            r.CollisionEnterEvent += one("CollisionEnterEvent");
            r.CollisionExitEvent += one("CollisionExitEvent");
            r.TriggerEnterEvent += one("TriggerEnterEvent");
            r.TriggerExitEvent += one("TriggerExitEvent");
        }
        if (twoArguments) {
            r.CollisionEnterEvent2 += two("CollisionEnterEvent2");
            r.CollisionExitEvent2 += two("CollisionExitEvent2");
            r.TriggerEnterEvent2 += two("TriggerEnterEvent2");
            r.TriggerExitEvent2 += two("TriggerExitEvent2");
        }
    }
};

struct OrderCase {
    const char* name;
    // A plain function pointer, so one test body can drive callbacks that take different
    // arguments.
    void (*callback)(TriggerListenerComponent& relay, Collider& other);
    bool oneArgument, twoArguments;
    Lines expected;
};

class RelayOrderTest : public RelayTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(RelayOrderTest, FiresItsEventsInTheCallbacksOrder) {
    GameObject* zone = engine.CreateGameObject("Zone");
    auto* relay = zone->AddComponent<TriggerListenerComponent>();
    // Placed 50 units away so that the objects do not touch. No step is run either, which leaves
    // the direct call as the only source of events.
    GameObject* hero = CreateSphere("Hero", {50, 0, 0}, 1);
    Listen(*relay, GetParam().oneArgument, GetParam().twoArguments);
    GetParam().callback(*relay, *hero->GetComponent<Collider>());
    EXPECT_EQ(TakeLog(), GetParam().expected);
}

// These wrappers give the four callbacks one signature. The collision ones build a Collision that
// names just the other collider, which is enough for the relay.
void CollisionBegins(TriggerListenerComponent& r, Collider& other) { r.OnCollisionEnter(Collision{&other}); }
void CollisionEnds(TriggerListenerComponent& r, Collider& other) { r.OnCollisionExit(Collision{&other}); }
void TriggerBegins(TriggerListenerComponent& r, Collider& other) { r.OnTriggerEnter(other); }
void TriggerEnds(TriggerListenerComponent& r, Collider& other) { r.OnTriggerExit(other); }

// The order is not uniform: when a collision begins the one-argument event comes first, while in
// the other three callbacks the two-argument event does. The last three cases leave one family
// without subscribers. The closing lambda turns each case name into part of the test name, so
// names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Callbacks, RelayOrderTest,
    ::testing::Values(
        OrderCase{"CollisionBegins", CollisionBegins, true, true,
                  {"Zone.CollisionEnterEvent(Hero)", "Zone.CollisionEnterEvent2(Hero, Zone)"}},
        OrderCase{"CollisionEnds", CollisionEnds, true, true,
                  {"Zone.CollisionExitEvent2(Hero, Zone)", "Zone.CollisionExitEvent(Hero)"}},
        OrderCase{"TriggerBegins", TriggerBegins, true, true,
                  {"Zone.TriggerEnterEvent2(Hero, Zone)", "Zone.TriggerEnterEvent(Hero)"}},
        OrderCase{"TriggerEnds", TriggerEnds, true, true,
                  {"Zone.TriggerExitEvent2(Hero, Zone)", "Zone.TriggerExitEvent(Hero)"}},
        OrderCase{"TriggerBeginsTwoArgumentOnly", TriggerBegins, false, true, {"Zone.TriggerEnterEvent2(Hero, Zone)"}},
        OrderCase{"CollisionBeginsTwoArgumentOnly", CollisionBegins, false, true,
                  {"Zone.CollisionEnterEvent2(Hero, Zone)"}},
        OrderCase{"TriggerEndsOneArgumentOnly", TriggerEnds, true, false, {"Zone.TriggerExitEvent(Hero)"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RelayTest, MoverThroughATriggerInOneStepEntersThenExitsOncePerRelay) {
    GameObject* potion = CreateSphere("Potion", {0, 1, 0}, 0.3f, true);
    CharacterController* hero = CreateMover("Hero", {-2, 0, 0});
    // The potion gets one-argument handlers and the hero two-argument ones, so each line shows
    // which relay wrote it.
    Listen(*potion->AddComponent<TriggerListenerComponent>(), true, false);
    Listen(*hero->gameObject().AddComponent<TriggerListenerComponent>(), false, true);
    Step();
    // The move goes from x = -2 to x = 2, across the potion of radius 0.3 at x = 0. The hero is
    // clear of it at both ends, so comparing only the positions at the steps would miss the
    // contact.
    hero->Move({4, 0, 0});
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"Potion.TriggerEnterEvent(Hero)", "Hero.TriggerEnterEvent2(Potion, Hero)",
                                "Potion.TriggerExitEvent(Hero)", "Hero.TriggerExitEvent2(Potion, Hero)"}));
}

TEST_F(RelayTest, MoverAgainstAWallRaisesCollisionEvents) {
    // The box is 1 wide around x = 1.5, so its near face is at x = 1 and a move of 1 from the
    // origin is blocked before the hero's centre gets there.
    GameObject* wall = CreateBox("Wall", {1.5f, 1, 0}, {1, 2, 4});
    CharacterController* hero = CreateMover("Hero", {0, 0, 0});
    Listen(*wall->AddComponent<TriggerListenerComponent>());
    Step();
    hero->Move({1, 0, 0});
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"Wall.CollisionEnterEvent(Hero)", "Wall.CollisionEnterEvent2(Hero, Wall)"}));
    // Backing away ends the contact, and the exit pair arrives in the opposite order to the enter
    // pair.
    hero->Move({-1, 0, 0});
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"Wall.CollisionExitEvent2(Hero, Wall)", "Wall.CollisionExitEvent(Hero)"}));
}

TEST_F(RelayTest, CollisionListenerRelaysTriggersAndCollisions) {
    CreateSphere("Zone", {0, 1, 0}, 1, true);
    CreateBox("Wall", {3.5f, 1, 0}, {1, 2, 4});
    CharacterController* hero = CreateMover("Hero", {-5, 0, 0});
    auto* listener = hero->gameObject().AddComponent<CollisionListener>();
    listener->TriggerEnterEvent += [this](Transform* t) { log.push_back("TriggerEnterEvent(" + t->gameObject().name + ")"); };
    listener->TriggetExitEvent += [this](Transform* t) { log.push_back("TriggetExitEvent(" + t->gameObject().name + ")"); };
    listener->CollisionEnterEvent += [this](Transform* t) { log.push_back("CollisionEnterEvent(" + t->gameObject().name + ")"); };
    listener->CollisionExitEvent += [this](Transform* t) { log.push_back("CollisionExitEvent(" + t->gameObject().name + ")"); };
    // Positions are set directly, so nothing between them is swept: the hero is simply inside the
    // zone at the next step.
    hero->transform().SetPosition({0, 0, 0});
    Step();
    // The wall's near face is at 3.5 - 0.5 = 3.0. Taking off the hero's radius of 0.5 and the skin
    // width makes it touch without overlapping. It is also outside the zone, which ends at x = 1,
    // so this step both begins the wall contact and ends the zone's, and the beginning is logged
    // first.
    hero->transform().SetPosition({3.0f - 0.5f - hero->skinWidth, 0, 0});  // resting against the wall
    Step();
    hero->transform().SetPosition({-5, 0, 0});
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"TriggerEnterEvent(Zone)", "CollisionEnterEvent(Wall)", "TriggetExitEvent(Zone)",
                                "CollisionExitEvent(Wall)"}));
}

TEST_F(RelayTest, CollisionListener2DRelaysTwoDimensionalTriggers) {
    GameObject* pad = engine.CreateGameObject("Pad");
    auto* circle = pad->AddComponent<Collider2D>();
    // Only the pad is a trigger; the coin keeps an ordinary collider, and that pair is enough to
    // raise the events.
    circle->isTrigger = true;
    auto* listener = pad->AddComponent<CollisionListener2D>();
    listener->TriggerEnterEvent2D += [this](Transform* t) { log.push_back("TriggerEnterEvent2D(" + t->gameObject().name + ")"); };
    listener->TriggetExitEvent2D += [this](Transform* t) { log.push_back("TriggetExitEvent2D(" + t->gameObject().name + ")"); };
    GameObject* coin = engine.CreateGameObject("Coin");
    coin->AddComponent<Collider2D>();
    // Neither object has been moved, so they overlap at their common default position until the
    // coin is set 5 units aside.
    Step();
    coin->transform().SetPosition({5, 0, 0});
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"TriggerEnterEvent2D(Coin)", "TriggetExitEvent2D(Coin)"}));
}

TEST(RelaySceneTest, ScenesAuthorCollidersMoversAndRelays) {
    // Uses its own engine with the shipped physics settings, because the components under test
    // come from a scene file and not from the helpers.
    Engine engine{testing_support::FixtureSettings()};
    engine.AddModule(std::make_unique<PhysicsWorld>(engine, ShippedSettings()));
    std::string error;
    ASSERT_TRUE(engine.LoadSceneNow("scenes/physics_gate.scene.json", error)) << error;
    auto* hero = engine.Find("Hero")->GetComponent<CharacterController>();
    ASSERT_NE(hero, nullptr);
    EXPECT_FLOAT_EQ(hero->radius, 0.4f);
    // The collider exists on the hero but takes no part in the physics world, so the events below
    // come from the mover.
    EXPECT_FALSE(engine.Find("Hero")->GetComponent<SphereCollider>()->inWorld()) << "authored switched off";
    auto* relay = engine.Find("Gate")->GetComponent<TriggerListenerComponent>();
    ASSERT_NE(relay, nullptr);
    std::vector<std::string> seen;
    relay->TriggerEnterEvent += [&](Transform* t) { seen.push_back("enter " + t->gameObject().name); };
    relay->TriggerExitEvent += [&](Transform* t) { seen.push_back("exit " + t->gameObject().name); };
    // The frame is as long as the 0.02 s fixed step, so a physics step falls within it.
    engine.Frame(0.02);
    // The small downward move makes the mover meet the floor; isGrounded is read straight
    // afterwards, without a frame in between.
    hero->Move({0, -0.1f, 0});
    EXPECT_TRUE(hero->isGrounded());
    // One move carries the hero through the gate and out again, so the next frame delivers both
    // the enter and the exit.
    hero->Move({6, 0, 0});
    engine.Frame(0.02);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter Hero", "exit Hero"}));
}

}  // namespace
