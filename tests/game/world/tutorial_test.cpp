// Tutorial guidance in the shipped game: the world arrow (way arrow beside the hero, marker over a
// near target), the first-way guidance that ends with the third kill, the fill zone's gauge, and a
// new player who only follows the arrow reaching a first kill.
#include "game/world/world_fixture.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "framework/signal_bus.h"
#include "framework/signals.h"
#include "player/tutorial_arrow_component.h"
#include "world/fill_zone_component.h"
#include "world/tutorial_first_way_system.h"

#include <cmath>
#include <optional>

using namespace world_test;

namespace {

engine::Vector3 FlatUnit(engine::Vector3 v) {
    v.y = 0;
    return engine::Normalized(v);
}

class TutorialTest : public GameWorld {
protected:
    Vornel::TutorialArrowComponent& Arrow() { return *Game().TutorialArrow; }
    engine::Transform& FirstPoint() {
        return *engine->FindObjectOfType<Vornel::TutorialFirstWaySystem>(true)->firstPoint;
    }
    bool WayShown() { return Arrow().arrowWay->activeInHierarchy(); }
    bool MarkerShown() { return Arrow().arrowObj->activeInHierarchy(); }
    Vornel::FillZoneComponent& Zone() { return *engine->FindObjectOfType<Vornel::FillZoneComponent>(true); }
    void Restart() {
        engine.reset();
        engine = std::make_unique<engine::Engine>(Settings());
    }
};

}  // namespace

TEST_F(TutorialTest, TheArrowPointsTheWayWhileFarAndMarksANearTarget) {
    struct Case {
        const char* name;
        int kills;
        bool secondary;          // the start point is authored as the secondary target
        bool fromStart;          // `offset` is from the start point, else from the first point
        engine::Vector3 offset;  // where the hero stands
        bool way, marker;
    } cases[] = {
        {"new player far from the first point", 0, false, false, {-12, 0, 4}, true, false},
        {"arrived at the first point", 2, false, false, {2, 0, 0}, false, false},
        {"third kill done, nothing else to show", 3, false, false, {-12, 0, 4}, false, false},
        {"secondary target far", 3, true, true, {10, 0, 0}, true, false},
        {"secondary target near", 3, true, true, {2.5f, 0, 0}, false, true},
        {"the first point wins over the secondary pair", 0, true, true, {2.5f, 0, 0}, true, false},
    };
    for (const Case& c : cases) {
        Restart();
        Start([&](Vornel::PlayerData& p) { p.kills = c.kills; });
        engine::Transform& start = *Game().level->playerStartPoint;
        if (c.secondary) Arrow().Set(&Hero().transform(), &start, 2);
        Walk((c.fromStart ? start : FirstPoint()).position() + c.offset, 40);
        EXPECT_EQ(WayShown(), c.way) << c.name;
        EXPECT_EQ(MarkerShown(), c.marker) << c.name;
        const engine::Transform& arrow = Arrow().transform();
        const engine::Transform* goal = Arrow().currentTarget.Get();
        if (c.way) {
            EXPECT_EQ(goal, c.kills < 3 ? &FirstPoint() : &start) << c.name;
            EXPECT_LT(engine::Distance(arrow.position(), Hero().transform().position()), 0.05f) << c.name;
            EXPECT_GT(engine::Dot(arrow.forward(), FlatUnit(goal->position() - arrow.position())), 0.999f) << c.name;
        }
        if (c.marker) {
            EXPECT_LT(engine::Distance(arrow.position(), start.position() + engine::Vector3(0, 2, 0)), 1e-4f);
            const engine::Vector3 toCamera = engine::Camera::main()->transform().position() - arrow.position();
            EXPECT_GT(engine::Dot(arrow.forward(), FlatUnit(toCamera)), 0.999f);
        }
        // Upright whatever it looks at: only the turn about the vertical axis is kept.
        if (c.way || c.marker) {
            EXPECT_GT(engine::Dot(arrow.up(), engine::vec3::up), 0.9999f) << c.name;
        }
    }
}

TEST_F(TutorialTest, TheThirdKillEndsTheFirstWayGuidance) {
    Start();
    Frames(3);
    ASSERT_TRUE(WayShown());
    for (int kills = 0; kills < 3; ++kills) {
        EXPECT_TRUE(Arrow().PrimaryTarget) << kills;
        ++Player().kills;
        Frames(2);
    }
    EXPECT_FALSE(Arrow().PrimaryPoint);
    EXPECT_FALSE(Arrow().PrimaryTarget);
    EXPECT_FALSE(WayShown());
    EXPECT_FALSE(MarkerShown());
}

TEST_F(TutorialTest, TheFillZoneFillsWhileTheHeroStandsInItAndDrainsWhenItLeaves) {
    Start();
    Vornel::FillZoneComponent& zone = Zone();
    int filled = 0;
    const Vornel::Connection listening = Vornel::SignalBus::Get<Vornel::SignalFillZone>().AddListener(
        static_cast<const void*>(this), [&](Vornel::FillZoneComponent* z) { filled += z == &zone; });
    const engine::Vector3 inside = zone.transform().position();
    const engine::Vector3 outside = inside + engine::Vector3(0, 0, 6);
    Walk(outside);
    // Steps in half full: full after half the fill time, then the signal once and the gauge empty.
    zone.value = 0.5f;
    Walk(inside, 1);
    const double entered = engine->time().time;
    while (filled == 0 && engine->time().time - entered < 5) Frames();
    EXPECT_NEAR(engine->time().time - entered, 0.5 * zone.time, 3 * kFrame);
    EXPECT_EQ(zone.value, 0);
    EXPECT_EQ(zone.fillImage->fillAmount, 0);
    Frames(10);
    EXPECT_EQ(filled, 1);

    // Leaves at about 0.8: drains in that share of the drain time, without a signal.
    Walk(outside);
    Walk(inside, 1);
    while (zone.value < 0.8f) Frames();
    const float left = zone.value;
    Walk(outside, 1);
    const double out = engine->time().time;
    while (zone.value > 0 && engine->time().time - out < 5) Frames();
    EXPECT_NEAR(engine->time().time - out, left * zone.zeroTime, 3 * kFrame);
    EXPECT_NEAR(zone.fillImage->fillAmount, 0, 1e-4f);
    EXPECT_EQ(filled, 1);
}

// A new player who does nothing but drag the joystick the way the arrow points.
TEST_F(TutorialTest, ANewPlayerWhoFollowsTheArrowReachesTheFirstKill) {
    Start([](Vornel::PlayerData& p) {  // what the fixture changed of a fresh record, undone
        p.FirstLaunch = p.teleported = false;
        p.maxHealth = 0;
    });
    engine::Input& input = *engine->GetModule<engine::Input>();
    const engine::Vector2 anchor{540, 576};
    bool down = false;
    const double begin = engine->time().time;
    while (Player().kills == 0 && engine->time().time - begin < 60) {
        const engine::Camera* camera = engine::Camera::main();
        if (WayShown() && camera) {
            const engine::Vector3 hero = Hero().transform().position();
            const engine::Vector3 a = camera->WorldToScreenPoint(hero);
            const engine::Vector3 b = camera->WorldToScreenPoint(hero + Arrow().transform().forward() * 2.0f);
            const engine::Vector2 way = engine::Normalized(engine::Vector2(b.x - a.x, b.y - a.y));
            if (!down) input.PressPointer(anchor);
            else input.MovePointer(anchor + way * 180.0f);
            down = true;
        } else if (down) {
            input.ReleasePointer(anchor);
            down = false;
        }
        Frames();
    }
    EXPECT_GE(Player().kills, 1) << "no kill after " << engine->time().time - begin << " s";
    EXPECT_LT(engine->time().time - begin, 40);
}
