// The level layout worked out by LevelComponent::Calculate on a small level (fixture
// scenes/level_layout.scene.json; its header says where everything stands).
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "framework/physics_listeners.h"
#include "level/enemy_angry_component.h"
#include "level/enemy_component.h"
#include "level/gates_component.h"
#include "level/level_component.h"
#include "level/location_component.h"
#include "level/teleport_component.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Vornel;

// Scene paths in these tests are relative to this root, the game folder of the fixtures.
engine::EngineSettings Fixtures() {
    engine::EngineSettings s;
    s.assetsRoot = std::string(SOULGATE_FIXTURES) + "/game";
    return s;
}

// Keeps the list's order and any duplicates, so comparing names also checks sorting and double
// entries. An empty ref becomes "<null>" and shows up as a mismatch instead of a crash.
template <class T>
std::vector<std::string> Names(const std::vector<engine::Ref<T>>& list) {
    std::vector<std::string> out;
    for (const auto& r : list) out.push_back(r ? r->gameObject().name : "<null>");
    return out;
}

// Loads the layout scene and runs Calculate once before each test, keeping the problems it
// reported. No frame is run, so what the tests see is the work of Calculate on the loaded scene.
class LevelLayout : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(engine.LoadSceneNow("scenes/level_layout.scene.json", error)) << error;
        level = engine.FindObjectOfType<LevelComponent>();
        ASSERT_NE(level, nullptr);
        problems = level->Calculate();
    }
    // Inactive enemies are searched too, since one of the cases is inactive. It returns a
    // reference and so has no null to give: an unknown name throws, which GoogleTest reports as a
    // failure of that test.
    EnemyComponent& Enemy(const std::string& name) {
        for (auto* e : engine.FindObjectsOfType<EnemyComponent>(true))
            if (e->gameObject().name == name) return *e;
        throw std::runtime_error("no enemy " + name);
    }
    // Takes an index into the sorted list, which equals the location's own number only because
    // Calculate sorts by it. A number out of range throws.
    LocationComponent& Location(int number) { return *level->locations.at(static_cast<size_t>(number)); }

    engine::Engine engine{Fixtures()};
    LevelComponent* level = nullptr;
    std::vector<std::string> problems;
};

TEST_F(LevelLayout, ListsEverythingBelowTheRootAndSortsLocationsByNumber) {
    EXPECT_EQ(Names(level->locations), (std::vector<std::string>{"L0", "L1", "L2"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Location(i).number, i);
    EXPECT_EQ(level->allEnemies.size(), 10u);  // the inactive one included
    EXPECT_EQ(Names(level->allGates), (std::vector<std::string>{"GateA", "GateB"}));
}

TEST_F(LevelLayout, EachEnemyBelongsToTheLastLocationThatHoldsIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"Both", "L2"},      // inside L0 and the turned, scaled L2: the later one in list order
        {"Face", "L0"},      // on a face of L0's box
        {"Overlap", "L1"},   // inside both of L1's boxes
        {"Resting", "L1"},   // inactive, still placed
        {"Outside", nullptr},
        {"G1", nullptr},
    };
    for (const auto& [enemy, location] : cases) {
        LocationComponent* loc = Enemy(enemy).location.Get();
        // An enemy without a location reads as "none" on both sides, so the unplaced cases go
        // through the same comparison.
        EXPECT_EQ(loc ? loc->gameObject().name : std::string("none"), location ? location : "none") << enemy;
    }
    // A location lists each enemy inside it, while an enemy names just one location. Both is
    // therefore listed by L0 and L2 although its own location is L2, and Overlap is listed once
    // despite standing in two boxes of L1.
    EXPECT_EQ(Names(Location(0).enemies), (std::vector<std::string>{"Both", "Face", "BossA", "BossB"}));
    EXPECT_EQ(Names(Location(1).enemies), (std::vector<std::string>{"Overlap", "Resting"}));
    EXPECT_EQ(Names(Location(2).enemies), (std::vector<std::string>{"Both"}));
}

TEST_F(LevelLayout, OverlappingBoxesClaimOnceAndGatesFollowTheSameRule) {
    EXPECT_EQ(Names(Location(0).gates), (std::vector<std::string>{"GateA"}));
    EXPECT_EQ(Names(Location(1).gates), (std::vector<std::string>{"GateB"}));
    EXPECT_TRUE(Location(2).gates.empty());
    EXPECT_EQ(level->allGates[1]->location.Get(), &Location(1));
}

TEST_F(LevelLayout, TheLaterBossWinsAndABossIsNeverCleared) {
    EXPECT_EQ(Location(0).boss.Get(), &Enemy("BossB"));
    EXPECT_EQ(Location(1).boss.Get(), nullptr);

    // With both bosses far outside every box, the second Calculate finds none for L0 and must
    // leave the earlier choice in place.
    Enemy("BossA").transform().SetPosition({100, 0, 100});
    Enemy("BossB").transform().SetPosition({100, 0, 100});
    level->Calculate();
    EXPECT_EQ(Location(0).boss.Get(), &Enemy("BossB")) << "a boss that left stays named";
}

TEST_F(LevelLayout, GroupsReachExactlyTheRadiusAndHoldTheirOwnEnemy) {
    // A group is never empty: an enemy with no one near still has itself in it, as G3 and Outside
    // show below.
    for (const auto& e : level->allEnemies) {
        const auto& group = e->angrier->group;
        EXPECT_TRUE(std::any_of(group.begin(), group.end(), [&](const auto& g) { return g == e; }))
            << e->gameObject().name;
    }
    EXPECT_EQ(Names(Enemy("G1").angrier->group), (std::vector<std::string>{"G1", "G2"}));
    EXPECT_EQ(Names(Enemy("G3").angrier->group), (std::vector<std::string>{"G3"}));
    EXPECT_EQ(Names(Enemy("Outside").angrier->group), (std::vector<std::string>{"Outside"}));
}

TEST_F(LevelLayout, LinksRelaysAndTheFirstActiveTeleport) {
    EXPECT_EQ(Location(1).teleport->gameObject().name, "Teleport1");
    // The link has to run both ways: the location names its teleport and the teleport names its
    // location.
    EXPECT_EQ(Location(1).teleport->loc.Get(), &Location(1));
    EXPECT_EQ(Location(0).teleport->loc.Get(), &Location(0));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Location(i).toucher.Get(), Location(i).GetComponent<TriggerListenerComponent>());
    // A location without a teleport is reported by name and does not stop the calculation; its
    // teleport stays null. The size is asserted first because the next line reads the first entry.
    ASSERT_EQ(problems.size(), 1u) << "L2 has no teleport";
    EXPECT_NE(problems[0].find("'L2'"), std::string::npos) << problems[0];
    EXPECT_EQ(Location(2).teleport.Get(), nullptr);
}

// IsInsideBounds on a box of size 2 centred at (1, 0, 0) on an object at (10, 0, 0), scaled 2 and
// turned 90 degrees (local +x points along world -z): in world terms x in [8, 12], y in [-2, 2],
// z in [-4, 0].
TEST(IsInsideBounds, FacesCountAndTheBoxFollowsItsObject) {
    engine::Engine engine{Fixtures()};
    engine::GameObject* go = engine.CreateGameObject("Box");
    go->transform().SetLocalPosition({10, 0, 0});
    go->transform().SetLocalRotation(engine::Euler(0, 90, 0));
    go->transform().SetLocalScale({2, 2, 2});
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->center = {1, 0, 0};
    box->size = {2, 2, 2};
    // Worked in the box's own space: (12, 2, -4) less the origin is (2, 2, -4), turned back (4, 2,
    // 2), unscaled (2, 1, 1), less the centre (1, 1, 1), just on the half size. The last point,
    // (13, 0, -1), comes to (-0.5, 0, 1.5) and is out along z; without the turn it would be (0.5,
    // 0, -0.5) and inside.
    const std::pair<engine::Vector3, bool> cases[] = {
        {{10, 0, -2}, true},        // the centre
        {{12, 0, -2}, true},        // a face
        {{12, 2, -4}, true},        // a corner
        {{10, 0, 0}, true},         // the face through the object's origin
        {{12.001f, 0, -2}, false},  // a hair outside
        {{10, 0, 0.001f}, false},
        {{13, 0, -1}, false},       // inside if the turn were ignored
    };
    for (const auto& [p, inside] : cases)
        EXPECT_EQ(LevelComponent::IsInsideBounds(p, *box), inside) << p.x << " " << p.y << " " << p.z;
}

}  // namespace
