#include "engine/physics/broadphase_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

using namespace engine;

namespace {

using Pairs = std::set<std::pair<uint32_t, uint32_t>>;

// A crowd of small boxes with a few large ones and some unused slots.
struct Crowd {
    std::vector<Aabb> boxes;
    std::vector<uint8_t> use;
    explicit Crowd(uint32_t seed) {
        // A fixed seed gives the same crowd on each run, so a failure can be repeated.
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> pos(-60, 60), size(0.2f, 6), big(20, 90);
        for (int i = 0; i < 600; ++i) {
            Vector3 c(pos(rng), pos(rng) * 0.05f, pos(rng));
            // Slots 0, 50, 100 and so on are large, at least 40 wide against about 6 at most for
            // the rest.
            Vector3 h = i % 50 == 0 ? Vector3(big(rng), 1, big(rng)) : Vector3(size(rng), size(rng), size(rng)) * 0.5f;
            boxes.push_back({c - h, c + h});
            // Slots 0, 17, 34 and so on are unused and must not turn up in a pair, though their
            // boxes are filled in like the others.
            use.push_back(i % 17 != 0);
        }
    }
    Pairs BruteForce() const {
        Pairs out;
        for (uint32_t i = 0; i < boxes.size(); ++i)
            for (uint32_t j = i + 1; j < boxes.size(); ++j)
                if (use[i] && use[j] && boxes[i].Overlaps(boxes[j])) out.insert({i, j});
        return out;
    }
};

TEST(BroadphaseGridTest, FindsEveryOverlappingPairExactlyOnce) {
    for (float cell : {1.0f, 4.0f, 16.0f}) {
        Crowd crowd(11);
        BroadphaseGrid grid(cell);
        grid.Build(crowd.boxes, crowd.boxes, crowd.use);
        Pairs found;
        size_t reported = 0;
        grid.ForEachPair([&](uint32_t a, uint32_t b) {
            ++reported;
            found.insert({std::min(a, b), std::max(a, b)});
        });
        EXPECT_EQ(found, crowd.BruteForce()) << "cell " << cell;
        EXPECT_EQ(reported, found.size()) << "a pair came twice, cell " << cell;
    }
}

TEST(BroadphaseGridTest, PairsOnlyLayersThatTouchEitherWay) {
    // Four layers: 0 touches 1 (one-sided, as a matrix row may be), 2 touches itself, 3 nothing.
    const uint32_t touches[4] = {0b0010, 0, 0b0100, 0};
    Crowd crowd(7);
    std::vector<BroadphaseGrid::Layers> layers;
    for (uint32_t i = 0; i < crowd.boxes.size(); ++i) layers.push_back({1u << (i % 4), touches[i % 4]});
    Pairs expected;
    for (auto [a, b] : crowd.BruteForce())
        if ((layers[a].touches & layers[b].self) || (layers[b].touches & layers[a].self)) expected.insert({a, b});
    ASSERT_FALSE(expected.empty());
    BroadphaseGrid grid;
    grid.Build(crowd.boxes, crowd.boxes, crowd.use, &layers);
    Pairs found;
    grid.ForEachPair([&](uint32_t a, uint32_t b) { found.insert({std::min(a, b), std::max(a, b)}); });
    EXPECT_EQ(found, expected);
}

TEST(BroadphaseGridTest, PairsRestingEntriesOnlyWithMovingOnes) {
    // Layer 0 touches itself, layer 1 nothing: its entries never pair. Every third entry moves.
    Crowd crowd(3);
    std::vector<BroadphaseGrid::Layers> layers;
    for (uint32_t i = 0; i < crowd.boxes.size(); ++i) {
        const uint32_t layer = i % 5 == 4 ? 1 : 0;
        layers.push_back({1u << layer, layer == 0 ? 1u : 0u, i % 3 != 0});
    }
    Pairs expected;
    for (auto [a, b] : crowd.BruteForce())
        if ((layers[a].touches & layers[b].self) && !(layers[a].rests && layers[b].rests)) expected.insert({a, b});
    ASSERT_FALSE(expected.empty());
    BroadphaseGrid grid;
    grid.Build(crowd.boxes, crowd.boxes, crowd.use, &layers);
    Pairs found;
    size_t reported = 0;
    grid.ForEachPair([&](uint32_t a, uint32_t b) {
        ++reported;
        // The lower slot first, unless a large entry leads.
        if (crowd.boxes[a].max.x - crowd.boxes[a].min.x < 20) {
            EXPECT_LT(a, b);
        }
        found.insert({std::min(a, b), std::max(a, b)});
    });
    EXPECT_EQ(found, expected);
    EXPECT_EQ(reported, found.size());
    // Queries still offer resting entries and those that pair with nothing.
    const Aabb probe{{-60, -10, -60}, {60, 10, 60}};
    std::set<uint32_t> seen;
    grid.Query(probe, [&](uint32_t i) { seen.insert(i); });
    for (uint32_t i = 0; i < crowd.boxes.size(); ++i) {
        if (crowd.use[i] && crowd.boxes[i].Overlaps(probe)) {
            EXPECT_TRUE(seen.count(i)) << i;
        }
    }
}

TEST(BroadphaseGridTest, QueriesAndRaysMissNothingNearby) {
    Crowd crowd(5);
    BroadphaseGrid grid;
    grid.Build(crowd.boxes, crowd.boxes, crowd.use);
    Aabb probe{{-10, -5, -10}, {12, 5, 3}};
    std::set<uint32_t> seen;
    grid.Query(probe, [&](uint32_t i) { seen.insert(i); });
    Vector3 origin(-70, 0, -30), dir = Normalized(Vector3(1, 0, 0.5f));
    std::set<uint32_t> alongRay;
    grid.Raycast(origin, dir, 1000, [&](uint32_t i) {
        alongRay.insert(i);
        return 1000.0f;  // no hit: the whole ray is walked
    });
    for (uint32_t i = 0; i < crowd.boxes.size(); ++i) {
        if (!crowd.use[i]) continue;
        if (crowd.boxes[i].Overlaps(probe)) {
            EXPECT_TRUE(seen.count(i)) << i;
        }
        // Sample the ray finely: a box it passes through must have been offered.
        for (float t = 0; t < 200; t += 0.05f) {
            Vector3 p = origin + dir * t;
            p.y = 0.5f * (crowd.boxes[i].min.y + crowd.boxes[i].max.y);
            if (p.x >= crowd.boxes[i].min.x && p.x <= crowd.boxes[i].max.x && p.z >= crowd.boxes[i].min.z &&
                p.z <= crowd.boxes[i].max.z) {
                EXPECT_TRUE(alongRay.count(i)) << i;
                break;
            }
        }
    }
}

}  // namespace

// A grid kept up to date over many commits answers as one built from scratch on the same boxes:
// the same pairs, and queries and rays meet the same slots in the same order (movers read them in
// that order). Rounds take turns: some move entries well inside the grid and let some rest (its
// shape stays, so only the moved entries are filed again), some teleport entries, some drop and add
// entries, and some move one past the edge so the grid changes shape.
TEST(BroadphaseGridTest, KeptUpToDateAnswersAsBuiltFresh) {
    Crowd crowd(13);
    std::vector<BroadphaseGrid::Layers> layers(crowd.boxes.size());
    for (uint32_t i = 0; i < layers.size(); ++i) layers[i] = {1u << (i % 3), i % 3 == 2 ? 0u : 0b011u, i % 4 != 0};
    std::mt19937 rng(2);
    std::uniform_real_distribution<float> nudge(-1.5f, 1.5f), far(-60, 60);
    BroadphaseGrid kept(4);
    kept.Build(crowd.boxes, crowd.boxes, crowd.use, &layers);
    auto pairsOf = [](const BroadphaseGrid& g) {
        std::vector<std::pair<uint32_t, uint32_t>> out;
        g.ForEachPair([&](uint32_t a, uint32_t b) { out.push_back({a, b}); });
        std::sort(out.begin(), out.end());
        return out;
    };
    auto seenBy = [](const BroadphaseGrid& g) {
        std::vector<uint32_t> out;
        g.Query({{-20, -5, -15}, {10, 5, 25}}, [&](uint32_t i) { out.push_back(i); });
        g.Raycast({-70, 0, 40}, Normalized(Vector3(1, 0, -0.7f)), 300, [&](uint32_t i) {
            out.push_back(i);
            return 300.0f;
        });
        return out;
    };
    // Near answers Query's slots each once in first-met order with their boxes, and forgets its
    // answer on a commit (it is asked before every Build, so a stale answer would show).
    const Aabb nearBox{{-20, -5, -15}, {10, 5, 25}};
    auto firstMet = [&](const BroadphaseGrid& g) {
        std::vector<uint32_t> out;
        g.Query(nearBox, [&](uint32_t i) {
            if (std::find(out.begin(), out.end(), i) == out.end()) out.push_back(i);
        });
        return out;
    };
    auto inner = [](const Aabb& box) { return box.min.x > -40 && box.max.x < 40 && box.min.z > -40 && box.max.z < 40; };
    for (int round = 0; round < 40; ++round) {
        kept.Near(nearBox);
        for (uint32_t i = 0; i < crowd.boxes.size(); ++i) {
            const uint32_t roll = rng() % 100;
            Aabb& box = crowd.boxes[i];
            switch (round % 4) {
                case 0:
                    if (roll < 10 && inner(box)) box = box.Translated({nudge(rng), 0, nudge(rng)});
                    if (roll >= 90) layers[i].rests = !layers[i].rests;
                    break;
                case 1:
                    if (roll < 2 && inner(box)) box = box.Translated(Vector3(far(rng), 0, far(rng)) * 0.5f - box.min);
                    break;
                case 2:
                    if (roll < 3) crowd.use[i] = !crowd.use[i];
                    break;
                default:
                    if (i == static_cast<uint32_t>(round)) box = box.Translated({200, 0, 0});  // the grid grows
            }
        }
        kept.Build(crowd.boxes, crowd.boxes, crowd.use, &layers);
        BroadphaseGrid fresh(4);
        fresh.Build(crowd.boxes, crowd.boxes, crowd.use, &layers);
        ASSERT_EQ(pairsOf(kept), pairsOf(fresh)) << "round " << round;
        ASSERT_EQ(seenBy(kept), seenBy(fresh)) << "round " << round;
        std::vector<uint32_t> near;
        for (const auto& e : kept.Near(nearBox)) {
            near.push_back(e.slot);
            ASSERT_TRUE(e.cellBounds.min == crowd.boxes[e.slot].min && e.cellBounds.max == crowd.boxes[e.slot].max);
        }
        ASSERT_EQ(near, firstMet(fresh)) << "round " << round;
    }
}
