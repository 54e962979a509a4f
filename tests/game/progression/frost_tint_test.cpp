// The slowing aura's frost on the shipped scene's enemies: an enemy inside the aura wears a frosty
// tint over its whole look, and its own colours come back when the frost goes, whatever ends it.
#include "engine/render/mesh_renderer.h"
#include "feedback/parent_tint.h"
#include "game/world/world_fixture.h"

#include <cmath>
#include <functional>

namespace world_test {
namespace {

// Holds copies of a mesh's two colours, so a look taken earlier does not change when the tint
// repaints the mesh.
struct Look {
    engine::Color color, emission;
};

// Adds up the differences of red, green and blue and leaves alpha out. (1, 0, 0) against (0.5,
// 0.5, 0) gives 1, and 0 means the three channels are identical.
float Gap(const engine::Color& a, const engine::Color& b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

// Frames and Walk are made public here because the functions in the case table call them through a
// FrostTint reference.
class FrostTint : public GameWorld {
public:
    static float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
        return std::hypot(a.x - b.x, a.z - b.z);
    }
    // Passing true takes in meshes on objects that are switched off, so the list keeps its length
    // and order when an effect is turned on or off.
    std::vector<engine::MeshRenderer*> Meshes(const engine::GameObject& g) {
        return g.GetComponentsInChildren<engine::MeshRenderer>(true);
    }
    std::vector<Look> LookOf(const engine::GameObject& g) {
        std::vector<Look> look;
        for (const engine::MeshRenderer* r : Meshes(g)) look.push_back({r->color, r->emission});
        return look;
    }
    // Compares mesh by mesh in list order and accepts no difference at all, so a tint that leaves
    // even a slight trace fails. A different mesh count ends only this helper, and the test then
    // goes on as failed.
    void ExpectLook(const engine::GameObject& g, const std::vector<Look>& want, const char* what) {
        const std::vector<Look> now = LookOf(g);
        ASSERT_EQ(now.size(), want.size());
        for (size_t i = 0; i < now.size(); ++i) {
            EXPECT_EQ(Gap(now[i].color, want[i].color), 0) << what << ": mesh " << i << " of " << g.name;
            EXPECT_EQ(Gap(now[i].emission, want[i].emission), 0) << what << ": mesh " << i << " of " << g.name;
        }
    }
    std::vector<Vornel::EnemyComponent*> Skeletons() {
        std::vector<Vornel::EnemyComponent*> out;
        for (const auto& e : Game().level->allEnemies)
            if (e && !e->IsBoss() && e->gameObject().activeInHierarchy()) out.push_back(e.Get());
        return out;
    }
    // Picks the farthest of three known points, measured on the ground. On a tie the earlier one
    // stays.
    engine::Vector3 FarFrom(const Vornel::EnemyComponent& e) {
        engine::Vector3 best = HomePoint();
        for (const engine::Vector3& p : {Inside(0), Inside(1)})
            if (FlatDistance(p, e.transform().position()) > FlatDistance(best, e.transform().position())) best = p;
        return best;
    }

    using GameWorld::Frames;
    using GameWorld::Walk;
};

TEST_F(FrostTint, AnEnemyInTheAuraLooksFrostyUntilTheFrostEnds) {
    struct Case {
        const char* name;
        std::function<void(FrostTint&, Vornel::EnemyComponent&)> end;
    };
    const Case cases[] = {
        {"the hero walks away", [](FrostTint& t, Vornel::EnemyComponent& e) { t.Walk(t.FarFrom(e)); }},
        {"the enemy dies", [](FrostTint& t, Vornel::EnemyComponent& e) { e.Damage(e.health + 1000); t.Frames(1); }},
    };
    Start([](Vornel::PlayerData& p) { p.slowAuraLevel = 5; });
    const std::vector<Vornel::EnemyComponent*> skeletons = Skeletons();
    // One skeleton for each case, since a case uses its enemy up, and one more as the bystander
    // that no case touches.
    ASSERT_GE(skeletons.size(), std::size(cases) + 1);
    const Vornel::EnemyComponent& bystander = *skeletons.back();
    const std::vector<Look> heroLook = LookOf(Hero().gameObject());
    const std::vector<Look> bystanderLook = LookOf(bystander.gameObject());

    for (size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].name);
        Vornel::EnemyComponent& enemy = *skeletons[k];
        // Taken before the hero comes near, because this is the look that must return later.
        const std::vector<Look> own = LookOf(enemy.gameObject());
        ASSERT_FALSE(own.empty());
        ASSERT_TRUE(enemy.frostEffect);
        const auto* tint = enemy.frostEffect->GetComponent<Vornel::ParentTint>();
        ASSERT_NE(tint, nullptr);

        Walk(enemy.transform().TransformPoint({0, 0, 2.5f}));  // well inside the aura's 4
        ASSERT_TRUE(enemy.slow);
        const std::vector<Look> frosty = LookOf(enemy.gameObject());
        for (size_t i = 0; i < own.size(); ++i) {
            // Only the direction is checked: each mesh must move closer to the tint's colour and
            // glow bluer, whatever its own colour was.
            EXPECT_LT(Gap(frosty[i].color, tint->color), Gap(own[i].color, tint->color)) << "mesh " << i;
            EXPECT_GT(frosty[i].emission.b, own[i].emission.b) << "mesh " << i;
        }
        ExpectLook(Hero().gameObject(), heroLook, "the hero");
        ExpectLook(bystander.gameObject(), bystanderLook, "an enemy away from the aura");

        // Walking away and dying end the frost by different routes, and both must switch the
        // effect off and give back the exact colours.
        cases[k].end(*this, enemy);
        EXPECT_FALSE(enemy.frostEffect->activeSelf());
        ExpectLook(enemy.gameObject(), own, "after the frost");
    }
}

}  // namespace
}  // namespace world_test
