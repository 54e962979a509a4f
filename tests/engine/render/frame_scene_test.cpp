/*
 * Builds small scenes, runs CollectFrame on them and inspects the lists it fills, with no graphics
 * context needed. Meshes end up in opaque or transparent batches, and shadows, particles, light
 * and view are gathered beside them, so the tests check grouping, culling, order and values. The
 * fixture tests create their objects in code, while the RenderScenes tests load scene files to see
 * that authored fields reach the components and that a bad value is reported.
 */
#include "engine/render/frame_scene.h"
#include "engine/platform/screen.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/test_support.h"

#include <gtest/gtest.h>

using namespace engine;
using render::FrameScene;

namespace {

class FrameSceneTest : public ::testing::Test {
protected:
    // The renderer is returned so that a test can go on to change its keywords, effects or
    // transform before collecting.
    MeshRenderer* Mesh(const char* name, MeshKind kind, Color color, Vector3 position = {0, 0, 0}) {
        GameObject* go = engine.CreateGameObject(name);
        go->transform().SetLocalPosition(position);
        auto* mr = go->AddComponent<MeshRenderer>();
        mr->mesh = kind;
        mr->color = color;
        return mr;
    }
    void AddCamera(Vector3 position) {
        GameObject* go = engine.CreateGameObject("camera");
        go->transform().SetLocalPosition(position);
        go->AddComponent<Camera>();
    }
    // Starts from an empty scene and returns it by value, so a result kept from before a change
    // can be compared with one taken after it.
    FrameScene Collect() {
        FrameScene scene;
        render::CollectFrame(engine, scene);
        return scene;
    }
    Engine engine{testing_support::FixtureSettings()};
};

// Six meshes go in and two must vanish: one whose object is inactive and one whose component is
// disabled. The remaining four form three batches.
TEST_F(FrameSceneTest, OpaqueInstancesGroupByMeshAndVariantAndKeepTheirOwnColours) {
    Mesh("a", MeshKind::Sphere, Color::Red());
    Mesh("b", MeshKind::Box, Color::Green());
    Mesh("c", MeshKind::Box, Color::Blue(), {3, 0, 0});
    Mesh("glow", MeshKind::Box, Color::White())->EnableKeyword("UNLIT");
    Mesh("hidden", MeshKind::Box, Color::White())->gameObject().SetActive(false);
    Mesh("off", MeshKind::Cone, Color::White())->SetEnabled(false);

    FrameScene s = Collect();
    ASSERT_EQ(s.opaque.size(), 3u);
    // The sphere was created first but comes last, so batches are ordered by mesh and variant, not
    // by creation.
    EXPECT_EQ(s.opaque[0].mesh, MeshKind::Box);
    EXPECT_EQ(s.opaque[0].variant, 0u);
    ASSERT_EQ(s.opaque[0].instances.size(), 2u);
    EXPECT_EQ(s.opaque[0].instances[0].color, Vector4(0, 1, 0, 1));
    EXPECT_EQ(s.opaque[0].instances[1].color, Vector4(0, 0, 1, 1));
    // Column 3 of a model matrix is its translation, which shows that c kept its own position
    // inside the shared batch.
    EXPECT_EQ(Vector3(s.opaque[0].instances[1].model[3]), Vector3(3, 0, 0));
    EXPECT_EQ(s.opaque[1].mesh, MeshKind::Box);
    // A keyword splits a batch even for the same mesh, since a batch is drawn with a single shader
    // variant.
    EXPECT_EQ(s.opaque[1].variant, kKeywordUnlit);
    EXPECT_EQ(s.opaque[2].mesh, MeshKind::Sphere);
    EXPECT_TRUE(s.transparent.empty());
}

TEST_F(FrameSceneTest, MeshesWhollyOutsideTheViewAreLeftOut) {
    // The camera at z = -10 looks along +z with a 60 degree vertical view on a portrait screen.
    AddCamera({0, 0, -10});
    struct Case {
        // Used in failure messages and as the object's name, not as a gtest name, so spaces are
        // fine here.
        const char* name;
        Vector3 position;
        float scale;
        bool drawn;
    };
    // At depth 10 the view is 5.77 high either side of the axis and 5.77 * 1080 / 1920 = 3.25
    // wide. The box at 3.6 spans 3.1 to 4.1, so its centre is out of view but its edge is in. At
    // scale 60 the box centred at 30 reaches back to x = 0. A test of centres alone would drop
    // both.
    const Case cases[] = {
        {"ahead", {0, 0, 0}, 1, true},
        {"behind the camera", {0, 0, -20}, 1, false},
        {"far off to the side", {30, 0, 0}, 1, false},
        {"centre outside, edge inside", {3.6f, 0, 0}, 1, true},
        {"huge, centre far outside", {30, 0, 0}, 60, true},
        {"past the far plane", {0, 0, 1100}, 1, false},
    };
    for (const Case& c : cases) {
        GameObject* go = engine.CreateGameObject(c.name);
        go->transform().SetLocalPosition(c.position);
        go->transform().SetLocalScale(Vector3(c.scale));
        go->AddComponent<MeshRenderer>()->mesh = MeshKind::Box;
        FrameScene s = Collect();
        EXPECT_EQ(s.meshInstanceCount(), c.drawn ? 1u : 0u) << c.name;
        // A mesh left out must be counted as culled, so that the two numbers together account for
        // it.
        EXPECT_EQ(s.culled, c.drawn ? 0u : 1u) << c.name;
        // Leaves the next case as the sole mesh; otherwise the counts would add up from case to
        // case.
        engine.DestroyImmediate(go);
    }
}

TEST_F(FrameSceneTest, SeeThroughInstancesComeAfterInRunsFromFarToNear) {
    AddCamera({0, 0, -10});
    // The four are created out of depth order, so the order found below has to come from sorting.
    Mesh("near box", MeshKind::Box, {1, 1, 1, 0.5f}, {0, 0, 1});
    Mesh("far box", MeshKind::Box, {1, 1, 1, 0.5f}, {0, 0, 9});
    Mesh("middle box", MeshKind::Box, {1, 1, 1, 0.5f}, {0, 0, 6});
    Mesh("between sphere", MeshKind::Sphere, {1, 1, 1, 0.5f}, {0, 0, 3});
    // Full alpha sends this one to the opaque list; an alpha of 0.5 put the others among the
    // transparent ones.
    Mesh("solid", MeshKind::Box, Color::White());

    FrameScene s = Collect();
    ASSERT_EQ(s.opaque.size(), 1u);
    // Neighbours share a batch when their mesh matches, but depth order comes first. Joining the
    // box at 1 with the other boxes would blend it before the sphere at 3 that lies behind it.
    ASSERT_EQ(s.transparent.size(), 3u);  // boxes at 9 and 6, the sphere at 3, the box at 1
    EXPECT_EQ(s.transparent[0].mesh, MeshKind::Box);
    ASSERT_EQ(s.transparent[0].instances.size(), 2u);
    EXPECT_FLOAT_EQ(s.transparent[0].instances[0].model[3].z, 9);
    EXPECT_FLOAT_EQ(s.transparent[0].instances[1].model[3].z, 6);
    EXPECT_EQ(s.transparent[1].mesh, MeshKind::Sphere);
    EXPECT_FLOAT_EQ(s.transparent[2].instances[0].model[3].z, 1);
}

// Drawing near things first lets the depth test reject hidden pixels before they are shaded.
// Sorting by the far side keeps a large ground from jumping ahead of the things standing on it.
TEST_F(FrameSceneTest, OpaqueInstancesGoNearToFarByTheirFarSideSoTheGroundComesAfterWhatIsOnIt) {
    AddCamera({0, 0, -10});
    MeshRenderer* ground = Mesh("ground", MeshKind::Plane, Color::Green(), {0, -1, 0});
    // By its centre, at depth 10, the ground would come before floors at depths 15 and 30.
    ground->transform().SetLocalScale({100, 1, 100});  // centre nearer than the floor, far side much further
    Mesh("far floor", MeshKind::Plane, Color::Red(), {0, -0.99f, 20});
    Mesh("near floor", MeshKind::Plane, Color::Blue(), {0, -0.99f, 5});
    Mesh("far box", MeshKind::Box, Color::White(), {0, 0, 12});
    Mesh("near box", MeshKind::Box, Color::White(), {0, 0, 2});

    FrameScene s = Collect();
    // One batch for boxes and one for planes; near to far holds within each of them.
    ASSERT_EQ(s.opaque.size(), 2u);
    ASSERT_EQ(s.opaque[0].instances.size(), 2u);
    EXPECT_FLOAT_EQ(s.opaque[0].instances[0].model[3].z, 2);
    EXPECT_FLOAT_EQ(s.opaque[0].instances[1].model[3].z, 12);
    ASSERT_EQ(s.opaque[1].instances.size(), 3u);
    // The colours tell the planes apart: blue is the near floor, red the far one and green the
    // ground.
    EXPECT_EQ(s.opaque[1].instances[0].color, Vector4(0, 0, 1, 1));
    EXPECT_EQ(s.opaque[1].instances[1].color, Vector4(1, 0, 0, 1));
    EXPECT_EQ(s.opaque[1].instances[2].color, Vector4(0, 1, 0, 1));
}

TEST_F(FrameSceneTest, BlobShadowsLieOnTheGroundAndFadeWithHeight) {
    struct Case {
        float height;
        float opacity;
    };
    // opacity 0.5 at the ground, gone at 4 above it; the ground here is at y = 1.
    const Case cases[] = {{1, 0.5f}, {3, 0.25f}, {5, 0}, {9, 0}, {0, 0}};
    // Opacity falls in a straight line with height above the ground: at y = 3 the flier is 2 of 4
    // up, so 0.5 * (1 - 2/4) = 0.25. At 5 it reaches zero, and at 9 it must not go negative. At 0
    // the flier is below the ground and casts nothing.
    for (const Case& c : cases) {
        GameObject* go = engine.CreateGameObject("flier");
        go->transform().SetLocalPosition({2, c.height, 3});
        auto* shadow = go->AddComponent<BlobShadow>();
        shadow->opacity = 0.5f;
        shadow->groundHeight = 1;
        shadow->fadeHeight = 4;
        FrameScene s = Collect();
        // A shadow faded to nothing must be left out of the list, not kept with zero opacity.
        if (c.opacity == 0) {
            EXPECT_TRUE(s.shadows.empty()) << "at height " << c.height;
        } else {
            ASSERT_EQ(s.shadows.size(), 1u) << "at height " << c.height;
            // The shadow takes x and z from the flier but y from the ground height, so it stays at
            // 1 however high the flier is.
            EXPECT_EQ(s.shadows[0].centerRadius, Vector4(2, 1, 3, shadow->radius));
            EXPECT_NEAR(s.shadows[0].opacity, c.opacity, 1e-6) << "at height " << c.height;
        }
        engine.DestroyImmediate(go);
    }
}

TEST_F(FrameSceneTest, TheFirstLightLightsTheSceneAndADefaultStandsInForNone) {
    FrameScene unlit = Collect();
    EXPECT_GT(unlit.toLight.y, 0);  // the default comes from above
    GameObject* sun = engine.CreateGameObject("sun");
    sun->transform().SetLocalEulerAngles({90, 0, 0});  // shining straight down
    auto* light = sun->AddComponent<Light>();
    light->color = {1, 0.5f, 0.25f, 1};
    light->intensity = 2;
    light->ambient = {0.1f, 0.2f, 0.3f, 1};
    FrameScene s = Collect();
    // toLight points at the light, opposite to the way it shines.
    EXPECT_TRUE(Approximately(s.toLight, {0, 1, 0}, 1e-5f));
    // Intensity is already multiplied in: (1, 0.5, 0.25) * 2.
    EXPECT_EQ(s.lightColor, Vector3(2, 1, 0.5f));
    // The ambient is passed on as set; the intensity of 2 does not scale it.
    EXPECT_EQ(s.ambient, Vector3(0.1f, 0.2f, 0.3f));
}

// The offset is for the picture alone. If it reached WorldToScreenPoint, whatever the game places
// by projection would shake along with the view.
TEST_F(FrameSceneTest, ACameraPunchMovesTheDrawnViewAndNothingTheGameProjects) {
    AddCamera({0, 0, -10});
    Camera* cam = Camera::main(engine);
    MeshRenderer* thing = Mesh("thing", MeshKind::Box, Color::White(), {0, 0, 0});
    thing->rim = 0.5f;
    thing->flash = 0.25f;
    const FrameScene still = Collect();
    const Vector3 onScreen = cam->WorldToScreenPoint({1, 1, 0});
    cam->drawOffset = {0.5f, 0, 0};
    const FrameScene punched = Collect();
    // Compared exactly, because the offset must play no part in this calculation at all.
    EXPECT_EQ(cam->WorldToScreenPoint({1, 1, 0}), onScreen);
    // The view moved half a unit right: the world point at the old view's origin is half a unit left.
    EXPECT_TRUE(Approximately(TransformPoint(punched.view, {0, 0, 0}), TransformPoint(still.view, {-0.5f, 0, 0}), 1e-5f));
    EXPECT_TRUE(Approximately(punched.cameraPosition, {0.5f, 0, -10}, 1e-5f));
    ASSERT_EQ(punched.opaque.size(), 1u);
    // Rim and flash travel with the instance, in x and y of look, so meshes in one batch can
    // differ in them.
    EXPECT_EQ(punched.opaque[0].instances[0].look, Vector4(0.5f, 0.25f, 0, 0));
}

TEST_F(FrameSceneTest, ParticlesGoToTheirBlendListWithTheirSizeAndColour) {
    GameObject* go = engine.CreateGameObject("sparks");
    auto* ps = go->AddComponent<ParticleSystem>();
    // Keeps the system from starting by itself, so the three emitted below are all there is to
    // count.
    ps->playOnAwake = false;
    ps->size = 2;
    ps->startColor = Color::Red();
    ps->Emit(3);
    auto* glow = engine.CreateGameObject("glow")->AddComponent<ParticleSystem>();
    glow->additive = true;
    glow->Emit(2);
    FrameScene s = Collect();
    ASSERT_EQ(s.blendedParticles.size(), 3u);
    // The particle's size is packed into w, beside its position.
    EXPECT_FLOAT_EQ(s.blendedParticles[0].positionSize.w, 2);
    EXPECT_EQ(s.blendedParticles[0].color, Vector4(1, 0, 0, 1));
    EXPECT_EQ(s.additiveParticles.size(), 2u);
}

TEST(RenderScenes, EveryRenderFieldIsAuthoredFromAScene) {
    Engine engine{testing_support::FixtureSettings()};
    std::string error;
    // Asserted, not merely expected: after a failed load the lookups below would have nothing to
    // find.
    ASSERT_TRUE(engine.LoadSceneNow("scenes/render_components.scene.json", error)) << error;
    GameObject* statue = engine.Find("Statue");
    ASSERT_NE(statue, nullptr);
    auto* mr = statue->GetComponent<MeshRenderer>();
    EXPECT_EQ(mr->mesh, MeshKind::Capsule);
    EXPECT_EQ(mr->color, Color(216 / 255.0f, 208 / 255.0f, 192 / 255.0f, 1));
    EXPECT_EQ(mr->emission, Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_FLOAT_EQ(mr->effectAmount(), 1);
    EXPECT_EQ(mr->GetColor("_RimColor"), Color::Red());
    // The keyword authored in the scene ends up as the same variant bit that EnableKeyword sets in
    // code.
    EXPECT_EQ(mr->shaderVariant(), kKeywordUnlit);
    auto* shadow = statue->GetComponent<BlobShadow>();
    EXPECT_FLOAT_EQ(shadow->radius, 0.9f);
    EXPECT_FLOAT_EQ(shadow->opacity, 0.3f);
    EXPECT_FLOAT_EQ(shadow->groundHeight, 0.5f);
    EXPECT_FLOAT_EQ(shadow->fadeHeight, 2);
    auto* ps = statue->GetComponent<ParticleSystem>();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->maxParticles, 12);
    EXPECT_TRUE(ps->additive);
    EXPECT_FALSE(ps->looping);
    EXPECT_EQ(ps->endColor, Color::Blue());
    GameObject* eye = engine.Find("Eye");
    auto* cam = eye->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 80);
    EXPECT_FLOAT_EQ(eye->GetComponent<Light>()->intensity, 0.5f);
}

// A bad value must fail the load, not fall back to some mesh, and the message must lead the
// scene's author to the exact field.
TEST(RenderScenes, AnUnknownMeshNamesTheFileObjectAndField) {
    Engine engine{testing_support::FixtureSettings()};
    std::string error;
    EXPECT_FALSE(engine.LoadSceneNow("scenes/render_bad_mesh.scene.json", error));
    // Searching for the text, not comparing the whole message, leaves room for a path in front of
    // the file name.
    EXPECT_NE(
        error.find("render_bad_mesh.scene.json: object 'Broken', component 'MeshRenderer', field 'mesh': "
                   "unknown value \"teapot\""),
        std::string::npos)
        << error;
}

TEST(RenderScenes, TheDemoSceneShowsGroundShadowsAndParticles) {
    EngineSettings settings = testing_support::FixtureSettings();
    // Loads the real assets in place of the fixtures, so an edit to the demo scene can fail this
    // test.
    settings.assetsRoot = SOULGATE_ASSETS;
    Engine engine{settings};
    std::string error;
    ASSERT_TRUE(engine.LoadSceneNow("scenes/demo.scene.json", error)) << error;
    // Half a second of frames, which gives the particle systems time to emit.
    for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);
    FrameScene s;
    render::CollectFrame(engine, s);
    EXPECT_TRUE(s.hasCamera);
    // Lower bounds, so the demo can gain objects without breaking the test.
    EXPECT_GE(s.opaque.size(), 4u);
    EXPECT_GE(s.shadows.size(), 3u);
    EXPECT_FALSE(s.additiveParticles.empty());
    // The ground fills the bottom of the picture, where the window test looks for it.
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // Pixel (54, 96) is 5 per cent in from the left and from the bottom; a depth of 1 gives a
    // point on the ray through it.
    Vector3 nearLeft = cam->ScreenToWorldPoint({54, 96, 1});
    Vector3 eye = cam->transform().position();
    // Stretches the ray from the eye until it meets y = 0. With the eye at 10 and the near point
    // at 9.2 the factor is 10 / 0.8 = 12.5, and 10 - 0.8 * 12.5 = 0. This needs the ray to point
    // downwards.
    Vector3 onGround = eye + (nearLeft - eye) * (eye.y / (eye.y - nearLeft.y));
    EXPECT_LT(std::fabs(onGround.x), 30);
    EXPECT_LT(std::fabs(onGround.z), 30);
}

}  // namespace
