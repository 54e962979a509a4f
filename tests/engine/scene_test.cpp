/*
 * Loads scene files, copies object trees and feeds in broken files, then checks the objects,
 * references and error messages that result. The small asset and component types are registered
 * with their fields so that files can fill them in. Each test gets its own engine from the fixture
 * and looks objects up by name after a load. The error cases share one test body, run once for
 * each broken file, and a separate test covers the colour parser.
 */
#include "engine/core/register.h"
#include "engine/scene/asset_store.h"
#include "engine/log/log.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class CoreConfig : public Asset {
public:
    float speed = 1;
    std::vector<std::string> names;
};

// References to a component, an object, an asset and a template sit side by side, so one component
// exercises all four.
class Linker : public Component {
public:
    int count = 0;
    Ref<Linker> target;
    Ref<GameObject> peer;
    Ref<CoreConfig> config;
    Ref<GameObject> prefab;
};

// Keeps the first of its kind alive across loads, like a persistent service.
class PersistOnLoad : public Component {
public:
    int loadsSeen = 0;
    // On the first load no persistent instance exists, so the loop ends and this object is made
    // persistent. On a reload the newcomer finds the survivor, adds one to its count and removes
    // itself.
    void Awake() override {
        for (auto* other : Engine::Get().FindObjectsOfType<PersistOnLoad>())
            if (other != this && other->gameObject().isPersistent()) {
                ++other->loadsSeen;
                Engine::Get().DestroyImmediate(&gameObject());
                // Leaving here keeps the destroyed object from being marked persistent below, and
                // the loop from going on after its own component is destroyed.
                return;
            }
        Engine::Get().DontDestroyOnLoad(&gameObject());
    }
};

// Registration ties the names used in files to the members. A key that matches no field is an
// error, as the 'cuont' cases below show.
SG_TYPE(CoreConfig, Asset) {
    SG_FIELD(speed);
    SG_FIELD(names);
}
SG_TYPE(Linker, Component) {
    SG_FIELD(count);
    SG_FIELD(target);
    SG_FIELD(peer);
    SG_FIELD(config);
    SG_FIELD(prefab);
}
SG_TYPE(PersistOnLoad, Component) {}

// Authored fields, a runtime one, and a reference to a transform of its own tree.
class Holder : public Component {
public:
    int kept = 0;
    // The default differs from both zero and the 9 a test assigns, so reading 5 in a copy proves
    // that the field started over.
    int runtime = 5;
    Ref<Transform> part;
};
SG_TYPE(Holder, Component) {
    SG_FIELD(kept);
    SG_FIELD(runtime, kFieldTransient);
    SG_FIELD(part);
}

class SceneTest : public ::testing::Test {
protected:
    Engine engine{testing_support::FixtureSettings()};
    std::string error;

    // A fatal assertion returns from this helper only; the calling test goes on after it.
    void Load(const std::string& path) { ASSERT_TRUE(engine.LoadSceneNow(path, error)) << error; }
};

TEST_F(SceneTest, BuildsObjectsTransformsInstancesAndReferences) {
    Load("scenes/core_reload.scene.json");
    GameObject* world = engine.Find("World");
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->tag, "World");
    EXPECT_EQ(world->layer, 3);
    EXPECT_TRUE(Approximately(world->transform().lossyScale(), Vector3{2, 2, 2}));

    // The parent stands at (1, 2, 3). Five units at scale 2 are 10 along +x, which gives the (11,
    // 2, 3) below.
    Transform* guard = world->transform().Find("Guard");
    ASSERT_NE(guard, nullptr);
    // Instance placed at local (0,0,5) under a parent turned 90 degrees and scaled 2: +z maps to +x.
    EXPECT_TRUE(Approximately(guard->position(), Vector3{11, 2, 3}, 1e-4f));
    auto* guardLinker = guard->gameObject().GetComponent<Linker>();
    EXPECT_EQ(guardLinker->count, 7);  // root override
    EXPECT_FALSE(guard->Find("Weapon")->gameObject().activeSelf());  // child override
    // The template's inner reference stays inside its own instance.
    EXPECT_EQ(guardLinker->target.Get(), guard->Find("Weapon")->gameObject().GetComponent<Linker>());
    // Boss has a Weapon of its own, and its link must lead there, not to Guard's. Its count of 1
    // shows that Guard's override of 7 stays with Guard.
    Transform* boss = world->transform().Find("Boss");
    EXPECT_EQ(boss->gameObject().GetComponent<Linker>()->target.Get(),
              boss->Find("Weapon")->gameObject().GetComponent<Linker>());
    EXPECT_EQ(boss->gameObject().GetComponent<Linker>()->count, 1);

    auto* worldLinker = world->GetComponent<Linker>();
    EXPECT_EQ(worldLinker->target.Get(), guard->Find("Weapon")->gameObject().GetComponent<Linker>());
    EXPECT_EQ(worldLinker->peer.Get(), &boss->gameObject());
    ASSERT_TRUE(worldLinker->config);
    EXPECT_FLOAT_EQ(worldLinker->config->speed, 4.5f);
    EXPECT_EQ(worldLinker->config->names, (std::vector<std::string>{"a", "b"}));
    ASSERT_TRUE(worldLinker->prefab);
    EXPECT_FALSE(worldLinker->prefab->activeInHierarchy());  // templates never join the scene
}

TEST_F(SceneTest, ReloadKeepsPersistentObjectsAndRebuildsTheRest) {
    Load("scenes/core_reload.scene.json");
    GameObject* keeper = engine.Find("Keeper");
    ASSERT_NE(keeper, nullptr);
    // A Ref tests false once its object is destroyed, so it can be asked after the reload, when a
    // plain pointer to a destroyed object could not be used.
    Ref<GameObject> keeperRef(keeper);
    GameObject* world = engine.Find("World");
    Ref<GameObject> worldRef(world);
    world->GetComponent<Linker>()->count = 99;  // a runtime change the reload must forget
    // Kept only to compare addresses after the reload.
    CoreConfig* config = world->GetComponent<Linker>()->config.Get();

    // The build list has to be read first, so that scene number 0 stands for a file. The frame
    // after the request gives the load its chance to run.
    ASSERT_TRUE(engine.LoadBuildList(error)) << error;
    engine.LoadScene(0);
    engine.Frame(1.0 / 60);

    EXPECT_FALSE(worldRef);
    EXPECT_TRUE(keeperRef);
    // The reloaded scene brings a second instance, whose Awake counts one load on the survivor and
    // then destroys its own object. Hence a count of 1 and a single instance left.
    EXPECT_EQ(keeperRef->GetComponent<PersistOnLoad>()->loadsSeen, 1);
    EXPECT_EQ(engine.FindObjectsOfType<PersistOnLoad>().size(), 1u);
    GameObject* rebuilt = engine.Find("World");
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->GetComponent<Linker>()->count, 0);
    EXPECT_EQ(rebuilt->GetComponent<Linker>()->config.Get(), config);  // assets load once
    // Persistent roots come after the scene's roots.
    EXPECT_EQ(engine.RootObjects().back(), keeperRef.Get());
}

TEST_F(SceneTest, InstantiateRemapsInternalReferencesAndKeepsExternalOnes) {
    Load("scenes/core_reload.scene.json");
    GameObject* world = engine.Find("World");
    Transform* guard = world->transform().Find("Guard");
    // Guard now holds a link into its own tree, to its Weapon, and one out of it, to World.
    // Copying must redirect the first and leave the second alone.
    guard->gameObject().GetComponent<Linker>()->peer = world;  // points outside the copied tree

    GameObject* copy = engine.Instantiate(guard->gameObject(), &world->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Guard(Clone)");
    auto* linker = copy->GetComponent<Linker>();
    EXPECT_EQ(linker->target.Get(), copy->transform().Find("Weapon")->gameObject().GetComponent<Linker>());
    EXPECT_EQ(linker->peer.Get(), world);
    EXPECT_EQ(linker->count, 7);
    EXPECT_FALSE(copy->transform().Find("Weapon")->gameObject().activeSelf());
    // The copy hangs under the same parent as the original and keeps its local placement, so both
    // stand at the same world position.
    EXPECT_TRUE(Approximately(copy->transform().position(), guard->position(), 1e-4f));

    // A template copy joins the scene awake; the template itself stays untouched.
    GameObject* fromTemplate = engine.Instantiate(*world->GetComponent<Linker>()->prefab, Vector3{1, 0, 1}, Identity());
    ASSERT_NE(fromTemplate, nullptr);
    EXPECT_TRUE(fromTemplate->activeInHierarchy());
    EXPECT_TRUE(Approximately(fromTemplate->transform().position(), Vector3{1, 0, 1}));
    // Activating the copy must not switch on the template it came from.
    EXPECT_FALSE(world->GetComponent<Linker>()->prefab->activeInHierarchy());
}

// What the written form cannot show: runtime fields start over in a copy, and a reference to one
// of the tree's own transforms follows the copy.
TEST_F(SceneTest, ACopyLeavesRuntimeFieldsAtTheirDefaultsAndFollowsItsOwnTransforms) {
    GameObject* root = engine.CreateGameObject("Root");
    GameObject* part = engine.CreateGameObject("Part", &root->transform());
    auto* holder = root->AddComponent<Holder>();
    holder->kept = 3;
    holder->runtime = 9;
    holder->part = &part->transform();

    GameObject* copy = engine.Instantiate(*root);
    auto* copied = copy->GetComponent<Holder>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->kept, 3);
    EXPECT_EQ(copied->runtime, 5);
    EXPECT_EQ(copied->part.Get(), copy->transform().Find("Part"));
    // Redirecting the copy's reference must not disturb the original's.
    EXPECT_EQ(holder->part.Get(), &part->transform());
}

TEST_F(SceneTest, AnInstanceIdKeepsTheTemplatesOwnRootIdWorking) {
    Load("scenes/core_self_ref.scene.json");
    GameObject* north = engine.Find("North");
    ASSERT_NE(north, nullptr);
    // Links from the root itself, from its child Eye and from Watcher outside the instance must
    // all end at the same object.
    EXPECT_EQ(north->GetComponent<Linker>()->peer.Get(), north);
    EXPECT_EQ(north->transform().Find("Eye")->gameObject().GetComponent<Linker>()->peer.Get(), north);
    EXPECT_EQ(engine.Find("Watcher")->GetComponent<Linker>()->peer.Get(), north);
}

// Each text is searched for on its own, so the order of the words in the message is free.
struct BadFile {
    const char* scene;
    std::vector<std::string> mustMention;
};

class SceneErrorTest : public SceneTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SceneErrorTest, NamesFileObjectAndFieldAndKeepsTheRunningScene) {
    // A good scene has to be running first, so that the failed load has something to preserve.
    Load("scenes/core_frame_order.scene.json");
    size_t before = engine.RootObjects().size();
    // Counted as well as the roots, because a half-built child or component would not show up
    // among the roots.
    size_t liveBefore = objects::LiveCount();
    EXPECT_FALSE(engine.LoadSceneNow(GetParam().scene, error));
    for (const auto& s : GetParam().mustMention) EXPECT_NE(error.find(s), std::string::npos) << error << " / " << s;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    EXPECT_EQ(engine.RootObjects().size(), before);
    EXPECT_EQ(objects::LiveCount(), liveBefore);  // nothing half-built is left behind
}

INSTANTIATE_TEST_SUITE_P(
    Files, SceneErrorTest,
    ::testing::Values(
        BadFile{"scenes/bad_field.scene.json", {"bad_field.scene.json", "object 'Root/Child'", "Linker", "field 'cuont'"}},
        BadFile{"scenes/bad_type.scene.json", {"bad_type.scene.json", "object 'Root'", "field 'count'", "whole number"}},
        BadFile{"scenes/bad_ref.scene.json", {"bad_ref.scene.json", "object 'Root'", "field 'peer'", "nobody"}},
        BadFile{"scenes/bad_json.scene.json", {"bad_json.scene.json", "invalid JSON"}},
        BadFile{"scenes/bad_component.scene.json", {"object 'Root'", "NoSuchComponent", "unknown component"}},
        BadFile{"scenes/bad_override.scene.json", {"bad_override.scene.json", "Shield"}},
        // A child an instance adds is named with the file it is written in, not the template's.
        BadFile{"scenes/bad_added_child.scene.json", {"bad_added_child.scene.json", "object 'G/Scarf'", "field 'cuont'"}},
        BadFile{"scenes/bad_asset_field.scene.json", {"bad_config.json", "field 'speed'"}},
        BadFile{"scenes/missing.scene.json", {"missing.scene.json", "cannot open"}},
        BadFile{"scenes/bad_layer.scene.json", {"object 'Root/Wall'", "field 'layer'", "unknown layer \"Walls\""}},
        BadFile{"scenes/bad_layer_number.scene.json", {"object 'Root'", "field 'layer'", "0 to 31"}}),
    [](const ::testing::TestParamInfo<BadFile>& p) {
        // Test names may hold only letters, digits and underscores, so the folder and the
        // extensions are cut: "scenes/bad_field.scene.json" becomes "bad_field".
        std::string n = p.param.scene;
        n = n.substr(n.find('/') + 1);
        return n.substr(0, n.find('.'));
    });

TEST(ColorCodec, ParsesHexAndNames) {
    Color c;
    ASSERT_TRUE(ParseColor("#ff8000", c));
    EXPECT_FLOAT_EQ(c.r, 1);
    // 0x80 is 128, and 128 / 255 is about 0.502, not exactly one half.
    EXPECT_NEAR(c.g, 0.502f, 1e-3f);
    EXPECT_FLOAT_EQ(c.b, 0);
    // The last two of eight digits are the alpha.
    ASSERT_TRUE(ParseColor("#0000ff80", c));
    EXPECT_NEAR(c.a, 0.502f, 1e-3f);
    EXPECT_TRUE(ParseColor("orange", c));
    // Five digits fit neither the six-digit nor the eight-digit form.
    EXPECT_FALSE(ParseColor("#12345", c));
    EXPECT_FALSE(ParseColor("nocolour", c));
}

}  // namespace
