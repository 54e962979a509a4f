/*
 * Exercises the signal bus: Get hands out one instance per signal class, AddListener ties a
 * handler to an object, a free function or a key, and Dispatch calls the handlers in the order
 * they were added. Most handlers append a line to a shared log, and comparing the whole log checks
 * who was called, how often and in what order. The bus is global, so the fixture clears it around
 * each test. A reference obtained before a Clear no longer leads to current listeners, so it has
 * to be fetched again.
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
    // The cast keeps the log short: 7 is written as "7" and not "7.000000".
    void OnDamage(float d) { gCalls.push_back(name + ".OnDamage " + std::to_string(static_cast<int>(d))); }
};

// Adds no members, so the same inherited method can be named through either class in the duplicate
// test.
struct DerivedReceiver : Receiver {};

void FreeHandler() { gCalls.push_back("free"); }

class SignalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SignalBus::Clear();
        gCalls.clear();
    }
    // Handlers hold addresses of locals of the test body, which are gone by now; clearing keeps a
    // later dispatch from reaching them.
    void TearDown() override { SignalBus::Clear(); }
};

TEST_F(SignalsTest, DispatchBeforeAnySubscriptionReachesNobodyAndIsNotRemembered) {
    SignalBus::Get<SignalPlayerDied>().Dispatch();
    Receiver r{"r"};
    // Subscribes only after the first dispatch. The log must stay empty until the second one, as a
    // signal is not replayed to late listeners.
    SignalBus::Get<SignalPlayerDied>().AddListener(&r, &Receiver::OnDied);
    EXPECT_TRUE(gCalls.empty());
    SignalBus::Get<SignalPlayerDied>().Dispatch();
    EXPECT_EQ(gCalls, std::vector<std::string>{"r.OnDied"});
}

// Being an engine component is what lets the bus notice that a listener has been destroyed; the
// plain Receiver gives it no such sign.
struct ListeningComponent : engine::Component {
    void OnDied() { gCalls.push_back(name + ".OnDied"); }
};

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
    s.AddListener(gone, &ListeningComponent::OnDied);
    s.AddListener(stays, &ListeningComponent::OnDied);
    // The lambda reads the component's name, so calling it after the destruction would touch a
    // dead object. Passing the component as the key ties the lambda to its lifetime.
    s.AddListener(keyed, [keyed] { gCalls.push_back(keyed->name + ".lambda"); });
    engine.DestroyImmediate(&gone->gameObject());
    engine.DestroyImmediate(&keyed->gameObject());
    s.Dispatch();
    EXPECT_EQ(gCalls, std::vector<std::string>{"stays.OnDied"});
    // The dispatch removes the two dead entries as well as skipping them.
    EXPECT_EQ(s.ListenerCount(), 1u);

    // A listener that destroys a later one during the dispatch: the later one is not reached.
    gCalls.clear();
    ListeningComponent* victim = make("victim");
    int key = 0;
    // Added before the victim and so run before it. The victim is alive when the dispatch starts,
    // which means the check has to be made just before each call.
    s.AddListener(&key, [&engine, victim] { engine.DestroyImmediate(&victim->gameObject()); });
    s.AddListener(victim, &ListeningComponent::OnDied);
    s.Dispatch();
    EXPECT_EQ(gCalls, std::vector<std::string>{"stays.OnDied"});
}

TEST_F(SignalsTest, ListenersRunInSubscriptionOrderWithThePayload) {
    std::vector<std::string> seen;
    auto& s = SignalBus::Get<SignalEnemyDamaged>();
    int keyA = 0, keyB = 0;
    // keyB is subscribed first though declared second. The line reads "b 1 12 1": a null enemy,
    // 12.5 cut to 12, and a critical hit.
    s.AddListener(&keyB, [&](EnemyComponent* e, float d, bool crit) {
        seen.push_back("b " + std::to_string(e == nullptr) + " " + std::to_string(static_cast<int>(d)) + " " +
                       std::to_string(crit));
    });
    s.AddListener(&keyA, [&](EnemyComponent*, float, bool) { seen.push_back("a"); });
    s.Dispatch(nullptr, 12.5f, true);
    EXPECT_EQ(seen, (std::vector<std::string>{"b 1 12 1", "a"}));
}

TEST_F(SignalsTest, TheSameHandlerAddedTwiceIsCalledOncePerDispatch) {
    Receiver a{"a"}, b{"b"};
    int key1 = 0, key2 = 0;
    const struct {
        const char* what;
        std::function<void(SignalPlayerDied&)> subscribeTwice;
        std::vector<std::string> expected;
    } cases[] = {
        {"same object and method",
         [&](SignalPlayerDied& s) {
             s.AddListener(&a, &Receiver::OnDied);
             s.AddListener(&a, &Receiver::OnDied);
         },
         {"a.OnDied"}},
        {"same method, two objects",
         [&](SignalPlayerDied& s) {
             s.AddListener(&a, &Receiver::OnDied);
             s.AddListener(&b, &Receiver::OnDied);
         },
         {"a.OnDied", "b.OnDied"}},
        {"same object, two methods",
         [&](SignalPlayerDied& s) {
             s.AddListener(&a, &Receiver::OnDied);
             s.AddListener(&a, &Receiver::OnOther);
         },
         {"a.OnDied", "a.OnOther"}},
        {"method declared in a base class",
         [&](SignalPlayerDied& s) {
             // Static because the signal keeps the address, and the dispatch comes after this
             // lambda has returned.
             static DerivedReceiver d;
             d.name = "d";
             s.AddListener(&d, &Receiver::OnDied);
             s.AddListener(&d, &DerivedReceiver::OnDied);
         },
         {"d.OnDied"}},
        {"free function",
         [&](SignalPlayerDied& s) {
             s.AddListener(&FreeHandler);
             s.AddListener(&FreeHandler);
         },
         {"free"}},
        {"same key",
         [&](SignalPlayerDied& s) {
             s.AddListener(&key1, [] { gCalls.push_back("first"); });
             // A different handler under a key already in use is ignored and does not replace the
             // first.
             s.AddListener(&key1, [] { gCalls.push_back("second"); });
         },
         {"first"}},
        {"two keys",
         [&](SignalPlayerDied& s) {
             s.AddListener(&key1, [] { gCalls.push_back("first"); });
             s.AddListener(&key2, [] { gCalls.push_back("second"); });
         },
         {"first", "second"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SignalBus::Clear();
        gCalls.clear();
        // Fetched after the Clear above, because an instance from the previous case would be
        // stale.
        auto& s = SignalBus::Get<SignalPlayerDied>();
        c.subscribeTwice(s);
        s.Dispatch();
        EXPECT_EQ(gCalls, c.expected);
    }
}

TEST_F(SignalsTest, OneInstancePerSignalClassUntilTheBusIsCleared) {
    auto& died = SignalBus::Get<SignalPlayerDied>();
    EXPECT_EQ(&died, &SignalBus::Get<SignalPlayerDied>());
    // Same payload, different signal: a listener of one never hears the other.
    Receiver r{"r"};
    died.AddListener(&r, &Receiver::OnDied);
    // A signal of another class, also without arguments, must not reach the listener.
    SignalBus::Get<SignalTeleportPlayer>().Dispatch();
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(SignalsTest, ClearForgetsEverySubscriptionAndAStaleInstanceReachesNobody) {
    Receiver before{"before"}, after{"after"};
    auto& stale = SignalBus::Get<SignalDamagePlayer>();
    stale.AddListener(&before, &Receiver::OnDamage);

    SignalBus::Clear();
    auto& fresh = SignalBus::Get<SignalDamagePlayer>();
    EXPECT_EQ(fresh.ListenerCount(), 0u);
    fresh.AddListener(&after, &Receiver::OnDamage);

    // The old reference is still used after Clear, so the instance has to stay valid while
    // reaching neither the old listener nor the new one.
    stale.Dispatch(5);
    EXPECT_TRUE(gCalls.empty());
    fresh.Dispatch(7);
    EXPECT_EQ(gCalls, std::vector<std::string>{"after.OnDamage 7"});
}

TEST_F(SignalsTest, ListenerAddedDuringADispatchHearsTheNextOne) {
    auto& s = SignalBus::Get<SignalOpenCheatPanel>();
    int keyLate = 0, keyFirst = 0;
    s.AddListener(&keyFirst, [&](bool open) {
        gCalls.push_back(open ? "first open" : "first closed");
        // Runs in both dispatches, but the repeated key keeps a single entry. The first dispatch
        // logs only "first open"; the second logs "first closed" and then "late".
        SignalBus::Get<SignalOpenCheatPanel>().AddListener(&keyLate, [](bool) { gCalls.push_back("late"); });
    });
    s.Dispatch(true);
    s.Dispatch(false);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"first open", "first closed", "late"}));
}

TEST_F(SignalsTest, ClearInsideADispatchStopsTheRestOfIt) {
    auto& s = SignalBus::Get<SignalAbilityUpgraded>();
    int k1 = 0, k2 = 0;
    s.AddListener(&k1, [] {
        gCalls.push_back("clears");
        // Empties the bus while its own signal is still being dispatched; the second listener,
        // next in line, must not be called.
        SignalBus::Clear();
    });
    s.AddListener(&k2, [] { gCalls.push_back("never"); });
    s.Dispatch();
    EXPECT_EQ(gCalls, std::vector<std::string>{"clears"});
}

}  // namespace
