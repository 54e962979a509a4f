// Instantiate copies trees straight through the type registry; written out, every copy must be what
// the JSON round trip (write the tree, build it again) gives, for the trees the game really copies
// and for whole scene objects full of references in and out.
#include "engine/core/engine.h"
#include "engine/core/tree_copy.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/scene_builder.h"
#include "game/world/world_fixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

class InstantiateCopiesTest : public world_test::GameWorld {
protected:
    void SetUp() override { Start(); }  // the systems have made their bars and screens

    engine::GameObject* Original(const std::string& what) {
        if (what.starts_with("templates/")) {
            std::string error;
            engine::GameObject* t = engine->assets().LoadTemplate(what, error);
            EXPECT_NE(t, nullptr) << error;
            return t;
        }
        engine::GameObject* found = nullptr;
        engine->ForEachObject(true, [&](engine::GameObject* g) {
            if (!found && g->name == what) found = g;
        });
        EXPECT_NE(found, nullptr) << what;
        return found;
    }
};

TEST_F(InstantiateCopiesTest, ADirectCopyIsWhatTheJsonRoundTripGives) {
    const char* originals[] = {
        "templates/ui/hp_bar",       "templates/ui/coin",          "templates/ui/exp",
        "templates/ui/floating_text", "templates/effects/hit",     "templates/effects/frost",
        "templates/effects/vortex",  "templates/world/soul",       "templates/world/health_potion",
        "templates/settings/vibro_row", "templates/weapons/axes_3",
        // Live scene objects: references to their own parts, to the level, to assets and templates.
        "Guard M1", "Boss", "Hero", "Meta", "HPBar(Clone)",
    };
    for (const char* what : originals) {
        SCOPED_TRACE(what);
        engine::GameObject* original = Original(what);
        if (!original) continue;
        std::string error;
        engine::GameObject* throughJson = engine::CloneTree(*engine, *original, error);
        ASSERT_NE(throughJson, nullptr) << error;
        engine::GameObject* direct = engine::CopyTree(*engine, *original);
        const engine::Json expected = engine::SerializeTree(*engine, *throughJson);
        const engine::Json got = engine::SerializeTree(*engine, *direct);
        EXPECT_EQ(got, expected) << "direct:\n" << got.dump(1) << "\nthrough JSON:\n" << expected.dump(1);
        engine->DestroyImmediate(throughJson);
        engine->DestroyImmediate(direct);
    }
}

}  // namespace
