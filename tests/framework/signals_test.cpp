/*
 * Exercises the typed signals and the bus that holds them: who is called on a dispatch, in what
 * order, and when a subscription ends. Handlers append to the shared gCalls, and most tests
 * subscribe, dispatch and compare that list with the expected calls. The fixture's bus is the
 * current one while a test runs, so SignalBus::Get resolves to it until a nested bus takes over.
 * Every AddListener result has to be kept, because a dropped connection removes its listener.
 */
#include "framework/signals.h"

#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vornel;

namespace {

std::vector<std::string> gCalls;

struct Receiver {
    std::string name;
    void OnDied() { gCalls.push_back(name + ".OnDied"); }
    void OnOther() { gCalls.push_back(name + ".OnOther"); }
    // The damage is cut to a whole number, so 5 is logged as "OnDamage 5" without decimals.
    void OnDamage(float d) { gCalls.push_back(name + ".OnDamage " + std::to_string(static_cast<int>(d))); }
};

// Adds nothing of its own, so &DerivedReceiver::OnDied names the very member that
// &Receiver::OnDied does.
struct DerivedReceiver : Receiver {};

void FreeHandler() { gCalls.push_back("free"); }

// Each test runs on a bus of its own, as each run does.
class SignalsTest : public ::testing::Test {
protected:
    // gCalls is global and would otherwise carry the calls of the previous test into this one.
    void SetUp() override { gCalls.clear(); }
    // Declared before held, so it is destroyed after it: the connections let go while their bus
    // still exists.
    SignalBus bus;
    Connections held;
};

TEST_F(SignalsTest, DispatchBeforeAnySubscriptionReachesNobodyAndIsNotRemembered) {
    SignalBus::Get<SignalPlayerDied>().Dispatch();
    Receiver r{"r"};
    held += SignalBus::Get<SignalPlayerDied>().AddListener(&r, &Receiver::OnDied);
    EXPECT_TRUE(gCalls.empty());
    SignalBus::Get<SignalPlayerDied>().Dispatch();
    EXPECT_EQ(gCalls, std::vector<std::string>{"r.OnDied"});
}

struct ListeningComponent : engine::Component {
    void OnDied() { gCalls.push_back(name + ".OnDied"); }
};

// Three components subscribe and two are destroyed. The dispatch must call the one left and also
// shrink the list, so the count is read after it: 3 listeners become 1.
TEST_F(SignalsTest, ListenersOfDestroyedEngineObjectsAreSkippedAndDropped) {
    engine::Engine engine;
    auto make = [&](const char* name) {
        auto* c = engine.CreateGameObject(name)->AddComponent<ListeningComponent>();
        c->name = name;
        return c;
    };
    ListeningComponent* gone = make("gone");
    ListeningComponent* stays = make("stays");
    ListeningComponent* keyed = make("keyed");
    auto& s = SignalBus::Get<SignalPlayerDied>();
    held += s.AddListener(gone, &ListeningComponent::OnDied);
    held += s.AddListener(stays, &ListeningComponent::OnDied);
    // The component serves as the key, which ties the lambda to its life. The lambda reads keyed
    // through a raw pointer, so it must not run once the component is destroyed.
    held += s.AddListener(keyed, [keyed] { gCalls.push_back(keyed->name + ".lambda"); });
    engine.DestroyImmediate(&gone->gameObject());
    engine.DestroyImmediate(&keyed->gameObject());
    s.Dispatch();
    EXPECT_EQ(gCalls, std::vector<std::string>{"stays.OnDied"});
    EXPECT_EQ(s.ListenerCount(), 1u);

    // A listener that destroys a later one during the dispatch: the later one is not reached.
    gCalls.clear();
    ListeningComponent* victim = make("victim");
    // A plain int only lends its address as an identity; it is no engine object.
    int key = 0;
    // Has to be subscribed before the victim, so that the victim's turn is still to come when it
    // is destroyed. It logs nothing itself, which leaves "stays.OnDied" as the only call.
    held += s.AddListener(&key, [&engine, victim] { engine.DestroyImmediate(&victim->gameObject()); });
    held += s.AddListener(victim, &ListeningComponent::OnDied);
    s.Dispatch();
    EXPECT_EQ(gCalls, std::vector<std::string>{"stays.OnDied"});
}

TEST_F(SignalsTest, ListenersRunInSubscriptionOrderWithThePayload) {
    std::vector<std::string> seen;
    auto& s = SignalBus::Get<SignalEnemyDamaged>();
    // b subscribes first although keyA is declared first, so the expected order follows the
    // subscriptions.
    int keyA = 0, keyB = 0;
    held += s.AddListener(&keyB, [&](EnemyComponent* e, float d, bool crit) {
        // The null check and the crit flag print as 1 and 12.5 is cut to 12, giving "b 1 12 1".
        seen.push_back("b " + std::to_string(e == nullptr) + " " + std::to_string(static_cast<int>(d)) + " " +
                       std::to_string(crit));
    });
    held += s.AddListener(&keyA, [&](EnemyComponent*, float, bool) { seen.push_back("a"); });
    s.Dispatch(nullptr, 12.5f, true);
    EXPECT_EQ(seen, (std::vector<std::string>{"b 1 12 1", "a"}));
}

TEST_F(SignalsTest, TheSameHandlerAddedTwiceIsCalledOncePerDispatch) {
    Receiver a{"a"}, b{"b"};
    int key1 = 0, key2 = 0;
    const struct {
        const char* what;
        // The held parameter hides the fixture's member, so each case's connections end with that
        // case.
        std::function<void(SignalPlayerDied&, Connections&)> subscribeTwice;
        std::vector<std::string> expected;
    } cases[] = {
        {"same object and method",
         [&](SignalPlayerDied& s, Connections& held) {
             held += s.AddListener(&a, &Receiver::OnDied);
             held += s.AddListener(&a, &Receiver::OnDied);
         },
         {"a.OnDied"}},
        {"same method, two objects",
         [&](SignalPlayerDied& s, Connections& held) {
             held += s.AddListener(&a, &Receiver::OnDied);
             held += s.AddListener(&b, &Receiver::OnDied);
         },
         {"a.OnDied", "b.OnDied"}},
        {"same object, two methods",
         [&](SignalPlayerDied& s, Connections& held) {
             held += s.AddListener(&a, &Receiver::OnDied);
             held += s.AddListener(&a, &Receiver::OnOther);
         },
         {"a.OnDied", "a.OnOther"}},
        {"method declared in a base class",
         [&](SignalPlayerDied& s, Connections& held) {
             // Static because the dispatch comes after this lambda has returned; an ordinary local
             // would be gone by then.
             static DerivedReceiver d;
             d.name = "d";
             held += s.AddListener(&d, &Receiver::OnDied);
             held += s.AddListener(&d, &DerivedReceiver::OnDied);
         },
         {"d.OnDied"}},
        {"free function",
         [&](SignalPlayerDied& s, Connections& held) {
             // With no object or key given, the function itself is the identity.
             held += s.AddListener(&FreeHandler);
             held += s.AddListener(&FreeHandler);
         },
         {"free"}},
        {"same key",
         [&](SignalPlayerDied& s, Connections& held) {
             // Two different lambdas under one key count as the same handler: the first stays and
             // the second is ignored.
             held += s.AddListener(&key1, [] { gCalls.push_back("first"); });
             held += s.AddListener(&key1, [] { gCalls.push_back("second"); });
         },
         {"first"}},
        {"two keys",
         [&](SignalPlayerDied& s, Connections& held) {
             held += s.AddListener(&key1, [] { gCalls.push_back("first"); });
             held += s.AddListener(&key2, [] { gCalls.push_back("second"); });
         },
         {"first", "second"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Becomes the current bus for this pass, so the signal must be fetched after it. Reusing
        // a, b and key1 across cases then never meets an earlier subscription.
        SignalBus caseBus;
        gCalls.clear();
        auto& s = SignalBus::Get<SignalPlayerDied>();
        Connections caseHeld;
        c.subscribeTwice(s, caseHeld);
        s.Dispatch();
        EXPECT_EQ(gCalls, c.expected);
    }
}

TEST_F(SignalsTest, OneInstancePerSignalClassOnABus) {
    auto& died = SignalBus::Get<SignalPlayerDied>();
    EXPECT_EQ(&died, &SignalBus::Get<SignalPlayerDied>());
    EXPECT_EQ(&died, &bus.Of<SignalPlayerDied>());
    // Same payload, different signal: a listener of one never hears the other.
    Receiver r{"r"};
    held += died.AddListener(&r, &Receiver::OnDied);
    SignalBus::Get<SignalTeleportPlayer>().Dispatch();
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(SignalsTest, ARunsBusEndsWithItsSubscriptionsAndTheOneBeforeIsCurrentAgain) {
    Receiver outer{"outer"}, inner{"inner"};
    held += SignalBus::Get<SignalDamagePlayer>().AddListener(&outer, &Receiver::OnDamage);
    // Declared outside the block so that it is still there after the inner bus has ended.
    Connection outlives;
    {
        SignalBus run;
        EXPECT_EQ(&SignalBus::Current(), &run);
        // The outer listener sits on the fixture's bus, so the new one starts with none.
        EXPECT_EQ(SignalBus::Get<SignalDamagePlayer>().ListenerCount(), 0u);
        outlives = SignalBus::Get<SignalDamagePlayer>().AddListener(&inner, &Receiver::OnDamage);
        SignalBus::Get<SignalDamagePlayer>().Dispatch(5);
        EXPECT_TRUE(outlives.connected());
    }
    EXPECT_FALSE(outlives.connected());
    outlives.Disconnect();  // inert once its bus is gone
    EXPECT_EQ(&SignalBus::Current(), &bus);
    SignalBus::Get<SignalDamagePlayer>().Dispatch(7);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"inner.OnDamage 5", "outer.OnDamage 7"}));
}

TEST_F(SignalsTest, ADroppedConnectionRemovesItsListenerEvenInsideADispatch) {
    auto& s = SignalBus::Get<SignalAbilityUpgraded>();
    int k1 = 0, k2 = 0, k3 = 0;
    // Declared ahead of the first listener, which captures it by reference, and filled only after
    // that listener is added. By the dispatch it holds the connection of k2.
    Connection second;
    held += s.AddListener(&k1, [&] {
        gCalls.push_back("drops the second");
        second.Disconnect();
    });
    second = s.AddListener(&k2, [] { gCalls.push_back("never"); });
    {
        // Goes out of scope before the dispatch and takes the k3 listener with it.
        Connections scoped;
        scoped += s.AddListener(&k3, [] { gCalls.push_back("never either"); });
    }
    s.Dispatch();
    EXPECT_EQ(gCalls, std::vector<std::string>{"drops the second"});
    // Of three listeners, k3 went with its scope and k2 was disconnected during the dispatch, so
    // only k1 remains.
    EXPECT_EQ(s.ListenerCount(), 1u);
    // A duplicate's connection is empty: dropping it leaves the first listener in place.
    { Connection duplicate = s.AddListener(&k1, [] {}); EXPECT_FALSE(duplicate.connected()); }
    EXPECT_EQ(s.ListenerCount(), 1u);
}

TEST_F(SignalsTest, ListenerAddedDuringADispatchHearsTheNextOne) {
    auto& s = SignalBus::Get<SignalOpenCheatPanel>();
    int keyLate = 0, keyFirst = 0;
    held += s.AddListener(&keyFirst, [&](bool open) {
        gCalls.push_back(open ? "first open" : "first closed");
        // Runs on both dispatches. The first adds "late" too late to be called in that round; the
        // second finds keyLate already subscribed and adds nothing, so "late" is heard once, after
        // "first closed".
        held += SignalBus::Get<SignalOpenCheatPanel>().AddListener(&keyLate, [](bool) { gCalls.push_back("late"); });
    });
    s.Dispatch(true);
    s.Dispatch(false);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"first open", "first closed", "late"}));
}

}  // namespace
