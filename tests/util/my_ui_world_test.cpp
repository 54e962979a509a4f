// The helper library over the interface, the camera and the physics world: greying, fading, the
// pointer over the interface, visibility, ray casts through the screen and placement on the level.
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"
#include "util/my.h"

#include <gtest/gtest.h>

using Vornel::My;
using namespace engine;
using namespace engine::ui;

namespace {

// Runs the helpers that need an interface, a camera or physics, on scenes built in code. Two
// fixtures share the pattern of an engine with an input module, to which a test adds the interface
// or physics module and the cameras it needs. Leaving these out at first lets the same helpers be
// checked without them, where they must report nothing found. Expected positions follow from the
// box sizes and the view geometry of a 1080 x 1920 screen.
constexpr double kFrame = 1.0 / 60;

// Holds an engine, an input module and a canvas. The members are initialised in order and each
// later one uses the engine, so the engine has to stay first. The interface module is left to the
// one test that needs it, which first checks the answer without it.
class MyInterfaceTest : public ::testing::Test {
protected:
    // A panel with an image, a text, and an inactive child image.
    GameObject* Panel() {
        GameObject* panel = Element("panel", &canvas->transform(), {0, 0}, {1080, 1920});
        // An alpha below 1 lets the fade test see that fading starts from the element's own alpha
        // and not from 1.
        panel->AddComponent<Image>()->color = {1, 1, 1, 0.8f};
        Element("label", &panel->transform(), {0, 0}, {100, 100})->AddComponent<Text>()->text = "hi";
        GameObject* hidden = Element("hidden", &panel->transform(), {0, 0}, {100, 100});
        hidden->AddComponent<Image>();
        hidden->SetActive(false);
        return panel;
    }
    GameObject* Element(const char* name, Transform* parent, Vector2 position, Vector2 size) {
        GameObject* go = engine.CreateGameObject(name, parent);
        auto* rect = go->AddComponent<RectTransform>();
        // Anchors and pivot sit in the lower left corner, so position and size read directly as
        // pixels: (100, 100) with size 200 covers 100 to 300 on both axes.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return go;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }

    Engine engine;
    TweenManager& tweens = TweenManager::Of(engine);
    Input* input = engine.AddModule(std::make_unique<Input>(engine.time()));
    GameObject* canvas = [this] {
        GameObject* c = engine.CreateGameObject("Canvas");
        c->AddComponent<Canvas>();
        return c;
    }();
};

TEST_F(MyInterfaceTest, GrayUIGreysActiveImagesOnlyAndBack) {
    GameObject* panel = Panel();
    Image* hidden = My::FindChildByName(panel->transform(), "hidden")->gameObject().GetComponent<Image>();
    // Greying a second time after the reset shows that the switch works repeatedly in both
    // directions.
    for (bool gray : {true, false, true}) {
        My::GrayUI(*panel, gray);
        EXPECT_EQ(panel->GetComponent<Image>()->GetMaterialValue(kEffectAmount), gray ? 1.0f : 0.0f);
        EXPECT_TRUE(hidden->materialValues.empty()) << "inactive: untouched";
    }
    // Texts have no grey look.
    EXPECT_TRUE(panel->GetComponentInChildren<Text>()->materialValues.empty());
}

TEST_F(MyInterfaceTest, FadeTakesImagesAndTextsToTransparentOverItsTime) {
    GameObject* panel = Panel();
    Image* image = panel->GetComponent<Image>();
    Text* text = panel->GetComponentInChildren<Text>();
    Image* hidden = My::FindChildByName(panel->transform(), "hidden")->gameObject().GetComponent<Image>();
    My::Fade(*panel, 1.0f);
    // Half of the 1 s fade, so both alphas must have left their start without having reached 0.
    Frames(30);
    EXPECT_GT(image->color.a, 0.0f);
    EXPECT_LT(image->color.a, 0.8f);
    EXPECT_LT(text->color.a, 1.0f);
    EXPECT_EQ(image->color.r, 1.0f) << "alpha only";
    // One frame more than the fade needs, so rounding in the summed frame times cannot leave it
    // just short of its end.
    Frames(31);
    EXPECT_EQ(image->color.a, 0.0f);
    EXPECT_EQ(text->color.a, 0.0f);
    // The inactive child is skipped, so it would appear opaque if it were activated after the
    // fade.
    EXPECT_EQ(hidden->color.a, 1.0f);

    // Destroying the faded element mid-fade ends its tweens quietly.
    GameObject* other = Panel();
    My::Fade(*other, 1.0f);
    Frames(10);
    engine.DestroyImmediate(other);
    // These frames run past the point where the fade would have ended, so a tween still holding
    // the destroyed panel would be stepped here.
    Frames(60);
}

TEST_F(MyInterfaceTest, PointerOverUIFollowsHitTargetsAndNeedsAnInterface) {
    EXPECT_FALSE(My::PointerOverUI()) << "no interface module";
    // Must come after the check above, which relies on the module's absence.
    engine.AddModule(std::make_unique<UiModule>(engine));
    Element("button", &canvas->transform(), {100, 100}, {200, 200})->AddComponent<Image>();
    // With its hit flag off the label lets the pointer through, so (600, 600) counts as free
    // although it lies on the label.
    Element("label", &canvas->transform(), {500, 500}, {200, 200})->AddComponent<Text>()->raycastTarget = false;
    struct Case {
        Vector2 pointer;
        bool over;
    } cases[] = {{{150, 150}, true}, {{50, 50}, false}, {{600, 600}, false}, {{299, 299}, true}};
    // The point (299, 299) lies just inside the button's far corner at 300, while (50, 50) lies
    // before its near one.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pointer.x << "," << c.pointer.y);
        input->MovePointer(c.pointer);
        Frames(1);
        EXPECT_EQ(My::PointerOverUI(), c.over);
    }
}

// Starts without camera and physics world; each test adds what it needs, because the absence of
// either is a case of its own.
class MyWorldTest : public ::testing::Test {
protected:
    // A camera at the origin looking along +z.
    Camera* MakeCamera(const std::string& tag = "MainCamera") {
        GameObject* go = engine.CreateGameObject("camera");
        // The tag decides which camera the helpers use when none is given. Further cameras are
        // made as "Untagged", so the first one stays the main camera.
        go->tag = tag;
        return go->AddComponent<Camera>();
    }
    GameObject* Box(const char* name, const Vector3& position, Vector3 size = {1, 1, 1}) {
        GameObject* go = engine.CreateGameObject(name);
        go->transform().SetLocalPosition(position);
        go->AddComponent<BoxCollider>()->size = size;
        return go;
    }
    Engine engine;
    TweenManager& tweens = TweenManager::Of(engine);
    Input* input = engine.AddModule(std::make_unique<Input>(engine.time()));
};

TEST_F(MyWorldTest, IsVisibleTestsRenderedBoundsAgainstTheViewVolume) {
    Camera* cam = MakeCamera();
    struct Case {
        const char* what;
        Vector3 position;
        bool ownMesh;        // else a child at +childOffset carries the mesh
        Vector3 childOffset;
        bool visible;
    } cases[] = {
        {"ahead", {0, 0, 10}, true, {}, true},
        {"behind", {0, 0, -10}, true, {}, false},
        {"far to the side", {50, 0, 10}, true, {}, false},
        {"beyond the far plane", {0, 0, 2000}, true, {}, false},
        {"just off the edge but its box reaches in", {6.3f, 0, 10}, true, {}, true},
        {"empty parent behind, mesh child ahead", {0, 0, -10}, false, {0, 0, 20}, true},
        {"empty parent and mesh child both to the side", {50, 0, 10}, false, {0, 1, 0}, false},
    };
    // At 10 ahead the view's half-width is 10 tan(30°) x 1080/1920 = 3.25; a unit box at x = 3.7
    // still reaches in, so the case at 6.3 only passes through its scale.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = engine.CreateGameObject(c.what);
        go->transform().SetLocalPosition(c.position);
        if (c.ownMesh) {
            go->AddComponent<MeshRenderer>();
            // Scaled to 6.5, the box at 6.3 reaches from 3.05 and so crosses the view's edge at
            // 3.25. The case at 50 is scaled too, but its near side at 46.75 stays far outside.
            if (c.position.x > 6) go->transform().SetLocalScale({6.5f, 1, 1});
        } else {
            GameObject* child = engine.CreateGameObject("mesh", &go->transform());
            // The offset adds to the parent's place: -10 + 20 puts the mesh at z = 10, ahead of
            // the camera although its parent is behind it.
            child->transform().SetLocalPosition(c.childOffset);
            child->AddComponent<MeshRenderer>();
        }
        EXPECT_EQ(My::IsVisible(*go), c.visible);
        // The main camera is the only one so far, so both forms must agree.
        EXPECT_EQ(My::IsVisible(*go, cam), c.visible);
        engine.DestroyImmediate(go);
    }
    // Turned away, the same box ahead is not seen.
    GameObject* ahead = engine.CreateGameObject("ahead");
    ahead->transform().SetLocalPosition({0, 0, 10});
    ahead->AddComponent<MeshRenderer>();
    Camera* back = MakeCamera("Untagged");
    back->transform().SetLocalEulerAngles({0, 180, 0});
    EXPECT_FALSE(My::IsVisible(*ahead, back));
    // The main camera still looks along +z, so the answer depends on the camera passed and not on
    // the one made last.
    EXPECT_TRUE(My::IsVisible(*ahead));
}

TEST_F(MyWorldTest, IsVisibleWithoutACameraIsFalse) {
    GameObject* go = engine.CreateGameObject("box");
    go->AddComponent<MeshRenderer>();
    EXPECT_FALSE(My::IsVisible(*go));
}

TEST_F(MyWorldTest, RayCastGoesThroughTheScreenPointIntoThePhysicsWorld) {
    Camera* cam = MakeCamera();
    Vector3 point;
    EXPECT_EQ(My::RayCast(Vector2{540, 960}, point), nullptr) << "no physics world";
    // A miss overwrites the out point with the no-hit value, so callers can test the point alone.
    EXPECT_EQ(point, My::kNoHit);

    engine.AddModule(std::make_unique<PhysicsWorld>(engine));
    GameObject* near = Box("near", {0, 0, 10});
    GameObject* far = Box("far", {0, 0, 20}, {4, 4, 1});
    // The ray through this point passes the near box at x = 0.71 to 0.79, outside its half-width
    // of 0.5, and meets the far box's front at z = 19.5, where x = 1.5 x 19.5 / 20 = 1.4625.
    Vector2 rightOfCentre{cam->WorldToScreenPoint({1.5f, 0, 20}).x, 960};
    struct Case {
        const char* what;
        Vector2 screen;
        GameObject* hit;
        Vector3 point;
    } cases[] = {
        {"centre: the nearer box's face", {540, 960}, near, {0, 0, 9.5f}},
        {"beside the near box: the far one", rightOfCentre, far, {1.5f * 19.5f / 20, 0, 19.5f}},
        {"nothing there", {10, 10}, nullptr, My::kNoHit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(My::RayCast(c.screen, point), c.hit);
        EXPECT_NEAR(point.x, c.point.x, 1e-3);
        EXPECT_NEAR(point.y, c.point.y, 1e-3);
        EXPECT_NEAR(point.z, c.point.z, 1e-3);
        // The form without an out point must find the same object.
        EXPECT_EQ(My::RayCast(c.screen), c.hit);
    }

    // The pointer forms, through the main camera or a given one.
    input->MovePointer({540, 960});
    engine.Frame(kFrame);
    EXPECT_EQ(My::RayCast(), near);
    EXPECT_EQ(My::RayCast(point), near);
    EXPECT_NEAR(point.z, 9.5f, 1e-3);
    Camera* side = MakeCamera("Untagged");
    // From x = 1.5 the straight ray clears the near box, which ends at 0.5, and hits the far one,
    // which reaches to 2.
    side->transform().SetLocalPosition({1.5f, 0, 0});
    EXPECT_EQ(My::RayCast(*side), far);
}

TEST_F(MyWorldTest, RayCastWithoutACameraHitsNothing) {
    engine.AddModule(std::make_unique<PhysicsWorld>(engine));
    // A box straight ahead and a physics world are present, so the missing camera alone causes the
    // miss.
    Box("box", {0, 0, 10});
    Vector3 point;
    EXPECT_EQ(My::RayCast(Vector2{540, 960}, point), nullptr);
    EXPECT_EQ(point, My::kNoHit);
}

TEST_F(MyWorldTest, PlaceOnLevelDropsOntoMaskedGroundOrToTheNormalHeight) {
    engine.AddModule(std::make_unique<PhysicsWorld>(engine));
    // Centred at -0.5 with a height of 1, so its top is at exactly 0, the height expected of
    // things set on it.
    GameObject* ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    ground->layer = 5;
    // A ramp rising along +z at 45° under x = 5.
    GameObject* ramp = Box("ramp", {5, 0, 0}, {2, 1, 4});
    ramp->layer = 5;
    // The ramp covers only x from 4 to 6, so the cases at x = 0 never meet it.
    ramp->transform().SetLocalEulerAngles({-45, 0, 0});
    struct Case {
        const char* what;
        Vector3 from;
        uint32_t mask;
        bool setHeight, setAngles;
        float height;
    } cases[] = {
        {"ground below, height set", {0, 3, 0}, 1u << 5, true, false, 0},
        {"ground below, height kept", {0, 3, 0}, 1u << 5, false, false, 3},
        {"ground not in the mask: normal height", {0, 3, 0}, 1u << 4, true, false, 7},
        {"out of range: normal height even without SetHeight", {0, 30, 0}, 1u << 5, false, false, 7},
    };
    GameObject* thing = engine.CreateGameObject("thing");
    // The cast reaches 10 down and the fallback height is 7. From y = 3 the ground is in reach;
    // from y = 30 it is not, and the object goes to 7 even though setting the height is off.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One object serves all the cases, so its position is set afresh before each.
        thing->transform().SetPosition(c.from);
        My::PlaceOnLevel(thing->transform(), c.mask, 10, 7, c.setHeight, c.setAngles);
        EXPECT_NEAR(thing->transform().position().y, c.height, 1e-4);
        EXPECT_EQ(thing->transform().position().x, c.from.x);
    }
    // On the ramp it stands on the slope, still heading along +z.
    thing->transform().SetPosition({5, 3, 0});
    // Facing +z before the call is what the heading checks below compare against.
    thing->transform().SetRotation(Identity());
    My::PlaceOnLevel(thing->transform(), 1u << 5, 10, 7, true, true);
    Vector3 up = thing->transform().rotation() * vec3::up;
    Vector3 forward = thing->transform().forward();
    // The up axis takes the slope's normal: a surface rising along +z at 45° leans back towards
    // -z, giving y and z the same size with opposite signs.
    EXPECT_NEAR(up.y, std::sqrt(0.5f), 1e-3);
    EXPECT_NEAR(up.z, -std::sqrt(0.5f), 1e-3);
    EXPECT_NEAR(forward.x, 0, 1e-4);
    EXPECT_GT(forward.z, 0);
    // The top face lies 0.5 from the ramp's centre along its normal, so straight above the centre
    // it is 0.5 / cos 45° = 0.707 high, above the ground's 0.
    EXPECT_NEAR(thing->transform().position().y, std::sqrt(0.5f), 1e-3);
}

TEST_F(MyWorldTest, RecursiveListsGoParentsFirstAndIncludeInactiveObjects) {
    GameObject* root = engine.CreateGameObject("root");
    root->AddComponent<MeshRenderer>();
    root->AddComponent<SphereCollider>();
    GameObject* a = engine.CreateGameObject("a", &root->transform());
    a->AddComponent<BoxCollider>();
    GameObject* b = engine.CreateGameObject("b", &a->transform());
    b->AddComponent<MeshRenderer>();
    b->AddComponent<CapsuleCollider>();
    // Also makes b inactive in the hierarchy, so two of the three objects below would be lost to a
    // search for active ones.
    a->SetActive(false);
    // Despite its name it returns colliders, of whatever shape: a sphere, a box and a capsule
    // here.
    auto colliders = My::GetRigidBodyRecursively(*root);
    ASSERT_EQ(colliders.size(), 3u);
    EXPECT_EQ(&colliders[0]->gameObject(), root);
    EXPECT_EQ(&colliders[1]->gameObject(), a);
    EXPECT_EQ(&colliders[2]->gameObject(), b);
    auto renderers = My::GetMeshRendererRecursively(*root);
    // The object a has no renderer, yet the walk goes on through it to reach b.
    ASSERT_EQ(renderers.size(), 2u);
    EXPECT_EQ(&renderers[1]->gameObject(), b);
}

TEST_F(MyWorldTest, ParaMoveRectStartsWhereTheCameraSeesTheScreenEnd) {
    Camera* cam = MakeCamera();
    GameObject* coin = engine.CreateGameObject("coin");
    coin->transform().SetPosition({0, 0, 9});
    const Vector3 counter{900, 1800, 0};  // a screen point
    // With no arc and linear easing, only the straight path is left to compare.
    My::ParaMove(coin->transform(), counter, 1.0f, nullptr, 0, 0, 0, true, Ease::Linear);
    engine.Frame(kFrame);  // the first step of the flight
    Vector3 expectedStart = cam->ScreenToWorldPoint({900, 1800, 6});
    Vector3 p = coin->transform().position();
    // One frame covers 1/60 of the 1 s flight. The start is the counter's screen point seen
    // through the camera at depth 6, not the coin's own place, while the end takes the counter's
    // numbers unchanged as a world position.
    Vector3 expected = expectedStart + (counter - expectedStart) * static_cast<float>(kFrame);
    EXPECT_NEAR(p.x, expected.x, 1e-2);
    EXPECT_NEAR(p.y, expected.y, 1e-2);
    EXPECT_NEAR(p.z, expected.z, 1e-2);
}

}  // namespace
