// Draws small scenes into an offscreen framebuffer (Mesa's software GL, no display needed) and
// reads the pixels back. Every case runs on an OpenGL 3.3 core context and on an OpenGL ES 3.0
// context, the two dialects the shaders are written for.
#include "engine/log/log.h"
#include "engine/platform/offscreen_gl_context.h"
#include "engine/platform/screen.h"
#include "engine/platform/screenshot.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/gl_program.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_module.h"
#include "engine/test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

using namespace engine;
using Api = OffscreenGlContext::Api;

namespace {

using Rgb = std::array<int, 3>;

// GoogleTest appends this to the test names, so it must be unique for each value and free of
// spaces and punctuation.
std::string ApiName(const ::testing::TestParamInfo<Api>& info) {
    return info.param == Api::Desktop33 ? "GL33" : "ES30";
}

// Creating a context is checked by itself, so a machine that lacks one of them shows it here with
// the reason, apart from any shader or drawing failure.
TEST(GlContext, BothDialectsAreAvailable) {
    for (Api api : {Api::Desktop33, Api::Es30}) {
        OffscreenGlContext gl;
        std::string error;
        EXPECT_TRUE(gl.Create(api, 4, 4, error)) << error;
    }
}

class ShaderTest : public ::testing::TestWithParam<Api> {};

TEST_P(ShaderTest, EveryProgramAndVariantCompilesAndLinks) {
    OffscreenGlContext gl;
    std::string error;
    ASSERT_TRUE(gl.Create(GetParam(), 4, 4, error)) << error;
    const render::GlslDialect dialect =
        GetParam() == Api::Es30 ? render::GlslDialect::Es300 : render::GlslDialect::Desktop330;
    // The dialect is worked out from the current context, so it has to agree with the kind that
    // was just created.
    EXPECT_EQ(render::CurrentDialect(), dialect);
    for (const render::ShaderProgramSource* src : render::AllPrograms()) {
        // Counts through the bit masks of the program's defines: two defines give 0 to 3, meaning
        // none, the first, the second and both. A program with no defines is still built once, as
        // 1 << 0 is 1.
        for (uint32_t bits = 0; bits < (1u << src->variantDefines.size()); ++bits) {
            std::string err;
            GLuint program = render::BuildProgram(*src, dialect, render::VariantDefines(*src, bits), err);
            // Not fatal, so that one run reports all the variants that fail. Deleting program 0
            // afterwards is harmless, as OpenGL ignores it.
            EXPECT_NE(program, 0u) << err;
            glDeleteProgram(program);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Dialects, ShaderTest, ::testing::Values(Api::Desktop33, Api::Es30), ApiName);

// The screen is 1080x1920; the framebuffer shows it at a fifth of that size.
constexpr int kScale = 5;
// This makes 216 by 384 pixels, the same 9:16 shape as the screen, so the picture fills the
// framebuffer without bars.
constexpr int kWidth = 1080 / kScale, kHeight = 1920 / kScale;

class RenderTest : public ::testing::TestWithParam<Api> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(gl.Create(GetParam(), kWidth, kHeight, error)) << error;
        renderer = engine.AddModule(std::make_unique<render::RenderModule>(engine));
        renderer->SetTarget({gl.framebuffer(), kWidth, kHeight});
        GameObject* cam = engine.CreateGameObject("camera");
        camera = cam->AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 0.5f, 1};
        GameObject* sun = engine.CreateGameObject("sun");  // shines along +z, towards what the camera sees
        light = sun->AddComponent<Light>();
        light->color = Color::White();
        light->intensity = 0.6f;
        light->ambient = {0.1f, 0.1f, 0.1f, 1};
        light->groundAmbient = {0.06f, 0.06f, 0.06f, 1};
    }
    MeshRenderer* Add(MeshKind kind, Vector3 position, Vector3 scale, Color color, bool unlit = true) {
        GameObject* go = engine.CreateGameObject("thing");
        go->transform().SetLocalPosition(position);
        go->transform().SetLocalScale(scale);
        auto* mr = go->AddComponent<MeshRenderer>();
        mr->mesh = kind;
        mr->color = color;
        if (unlit) mr->EnableKeyword("UNLIT");
        return mr;
    }
    Image Draw() {
        engine.Frame(0.02);
        return CaptureFramebuffer(gl.framebuffer(), kWidth, kHeight);
    }
    // The framebuffer pixel under a logical screen point (origin bottom-left).
    static Rgb At(const Image& img, float screenX, float screenY) {
        int x = std::clamp(static_cast<int>(screenX / kScale), 0, img.width - 1);
        int y = std::clamp(img.height - 1 - static_cast<int>(screenY / kScale), 0, img.height - 1);
        const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    static Rgb AtWorld(const Image& img, const Camera& cam, Vector3 world) {
        Vector3 s = cam.WorldToScreenPoint(world);
        return At(img, s.x, s.y);
    }

    OffscreenGlContext gl;
    // Declared after the context and so destroyed before it: the render module goes away while its
    // context still exists.
    Engine engine{testing_support::FixtureSettings()};
    render::RenderModule* renderer = nullptr;
    Camera* camera = nullptr;
    Light* light = nullptr;
};

// Allows a difference of 3 out of 255 per channel, for rounding in the blending and shading
// arithmetic.
MATCHER_P(NearRgb, expected, "") {
    for (int i = 0; i < 3; ++i)
        if (std::abs(arg[i] - expected[i]) > 3) return false;
    return true;
}

// The camera's background blue of 0.5, as a byte: 0.5 * 255 rounds to 128.
const Rgb kBackground{0, 0, 128};

// A grey of `light` on a white face, within the few per cent a generated face's shade varies.
MATCHER_P(ShadeOf, light, "") {
    for (int i = 0; i < 3; ++i)
        if (arg[i] < light * 0.94f * 255 - 2 || arg[i] > light * 1.06f * 255 + 2) return false;
    return true;
}

TEST_P(RenderTest, ObjectsAppearWhereWorldToScreenPointPutsThem) {
    Add(MeshKind::Box, {2, 1.5f, 10}, {0.6f, 0.6f, 0.6f}, Color::Red());
    Add(MeshKind::Sphere, {-1.5f, -2, 8}, {0.8f, 0.8f, 0.8f}, Color::Green());
    Image img = Draw();
    EXPECT_THAT(AtWorld(img, *camera, {2, 1.5f, 10}), NearRgb(Rgb{255, 0, 0}));
    EXPECT_THAT(AtWorld(img, *camera, {-1.5f, -2, 8}), NearRgb(Rgb{0, 255, 0}));
    // Mirror images of them across either axis are empty.
    EXPECT_THAT(AtWorld(img, *camera, {-2, 1.5f, 10}), NearRgb(kBackground));
    EXPECT_THAT(AtWorld(img, *camera, {2, -1.5f, 10}), NearRgb(kBackground));
    // A box and a sphere are different meshes, so they cannot share a draw call.
    EXPECT_EQ(renderer->stats().drawCalls, 2);
    EXPECT_EQ(renderer->stats().meshInstances, 2u);
}

TEST_P(RenderTest, FacesTowardsTheCameraAreDrawnAndLitBackFacesCulled) {
    // A lit white box in front: its near face looks straight into the light, which shines
    // along +z from behind the camera. Were the far face drawn instead, only ambient would light it.
    Add(MeshKind::Box, {0, 0, 5}, {1, 1, 1}, Color::White(), false);
    Image lit = Draw();
    // fill halfway between 0.1 above and 0.06 below (a side-facing normal) + light 0.6 * 1 = 0.68,
    // times the face's own shade
    EXPECT_THAT(At(lit, 540, 960), ShadeOf(0.68f));
    light->gameObject().transform().SetLocalEulerAngles({0, 180, 0});  // now from behind the box
    EXPECT_THAT(At(Draw(), 540, 960), ShadeOf(0.08f));
}

// The atmosphere on a lit white face that takes 0.68 of light (see above): fog towards its colour
// with distance, the tone map bending bright light below white, the flash going to white, the rim
// at a sphere's edge only for a mesh that asks for it.
TEST_P(RenderTest, FogToneMapFlashAndRimChangeOnlyWhatTheyShould) {
    MeshRenderer* box = Add(MeshKind::Box, {0, 0, 5}, {1, 1, 1}, Color::White(), false);
    const Rgb plain = At(Draw(), 540, 960);
    light->fogColor = {1, 0, 0, 1};
    light->fogStart = 1;
    light->fogEnd = 2;  // the face, 4.5 away, is wholly in the fog
    EXPECT_THAT(At(Draw(), 540, 960), NearRgb(Rgb{255, 0, 0}));
    light->fogStart = 10;
    light->fogEnd = 20;  // and now nearer than the fog begins
    EXPECT_THAT(At(Draw(), 540, 960), NearRgb(plain));
    light->intensity = 3;
    EXPECT_THAT(At(Draw(), 540, 960), NearRgb(Rgb{255, 255, 255})) << "clipped without a tone map";
    light->toneMap = true;
    const Rgb mapped = At(Draw(), 540, 960);
    EXPECT_LT(mapped[0], 250);
    EXPECT_GT(mapped[0], plain[0]);
    box->flash = 1;
    EXPECT_THAT(At(Draw(), 540, 960), NearRgb(Rgb{255, 255, 255}));
    engine.DestroyImmediate(&box->gameObject());

    light->intensity = 0;
    light->toneMap = false;
    light->rimColor = {0, 1, 0, 1};
    MeshRenderer* ball = Add(MeshKind::Sphere, {0, 0, 5}, {2, 2, 2}, Color::White(), false);
    const Vector3 centre{0, 0, 5}, edge{0.93f, 0, 5};
    Image without = Draw();
    ball->rim = 1;
    Image with = Draw();
    EXPECT_THAT(AtWorld(with, *camera, centre), NearRgb(AtWorld(without, *camera, centre)));
    EXPECT_GT(AtWorld(with, *camera, edge)[1], AtWorld(without, *camera, edge)[1] + 40);
}

// One draw call for three boxes shows that they went out as instances, and the three samples show
// that the colour is read per instance and not once for the batch.
TEST_P(RenderTest, InstancesOfOneBatchKeepTheirOwnColours) {
    const Color colours[] = {Color::Red(), Color::Green(), {1, 1, 0, 1}};
    for (int i = 0; i < 3; ++i) Add(MeshKind::Box, {-2.0f + 2.0f * i, 0, 10}, {0.8f, 0.8f, 0.8f}, colours[i]);
    Image img = Draw();
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    EXPECT_THAT(AtWorld(img, *camera, {-2, 0, 10}), NearRgb(Rgb{255, 0, 0}));
    EXPECT_THAT(AtWorld(img, *camera, {0, 0, 10}), NearRgb(Rgb{0, 255, 0}));
    EXPECT_THAT(AtWorld(img, *camera, {2, 0, 10}), NearRgb(Rgb{255, 255, 0}));
}

TEST_P(RenderTest, ABlobShadowDarkensTheGroundUnderItOnly) {
    camera->transform().SetLocalPosition({0, 10, 0});
    camera->transform().SetLocalEulerAngles({90, 0, 0});
    Add(MeshKind::Plane, {0, 0, 0}, {20, 1, 20}, Color::White());
    GameObject* flier = engine.CreateGameObject("flier");
    flier->transform().SetLocalPosition({0, 1, 0});
    auto* shadow = flier->AddComponent<BlobShadow>();
    shadow->opacity = 0.5f;
    shadow->fadeHeight = 100;
    Image img = Draw();
    Rgb under = AtWorld(img, *camera, {0, 0, 0});
    EXPECT_LT(under[0], 150);
    EXPECT_THAT(AtWorld(img, *camera, {3, 0, 0}), NearRgb(Rgb{255, 255, 255}));
}

TEST_P(RenderTest, ParticlesAreDrawnFacingTheCamera) {
    GameObject* go = engine.CreateGameObject("spark");
    go->transform().SetLocalPosition({1, 1, 6});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->speed = 0;
    ps->size = 0.8f;
    ps->endSize = 0.8f;
    ps->startColor = ps->endColor = {1, 1, 0, 1};
    ps->additive = true;
    ps->Emit(1);
    Image img = Draw();
    Rgb centre = AtWorld(img, *camera, {1, 1, 6});
    EXPECT_GT(centre[0], 200);
    EXPECT_GT(centre[1], 200);
    EXPECT_THAT(AtWorld(img, *camera, {-1, 1, 6}), NearRgb(kBackground));
    EXPECT_EQ(renderer->stats().particles, 1u);
}

TEST_P(RenderTest, ADrawableOfAnotherAspectShowsTheScreenBetweenBlackBars) {
    // At full height the 9:16 screen takes 216 of the 384 columns, which leaves a bar of 84 on the
    // left. Column 5 is therefore in the bar and column 192 in the picture.
    renderer->SetTarget({gl.framebuffer(), kHeight, kHeight});  // square, wider than the screen
    engine.Frame(0.02);
    Image img = CaptureFramebuffer(gl.framebuffer(), kHeight, kHeight);
    auto px = [&](int x, int y) {
        const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
        return Rgb{p[0], p[1], p[2]};
    };
    EXPECT_THAT(px(5, kHeight / 2), NearRgb(Rgb{0, 0, 0}));
    EXPECT_THAT(px(kHeight / 2, kHeight / 2), NearRgb(kBackground));
    EXPECT_THAT(px(kHeight - 5, kHeight / 2), NearRgb(Rgb{0, 0, 0}));
}

// A quad of the interface: two triangles over a screen rectangle.
void Quad(ui::UiDrawList& list, float x0, float y0, float x1, float y1, uint32_t rgba, uint32_t texture,
          float effect = 0, bool clipped = false, int cx = 0, int cy = 0, int cw = 0, int ch = 0) {
    // Indices count from the start of the shared vertex array, so a second quad begins at vertex 4
    // and gets 4, 5, 6, 4, 6, 7.
    auto first = static_cast<uint32_t>(list.vertices.size());
    // The colour word has red in its lowest byte and alpha in its highest: 0xff0000ff is opaque
    // red and 0x80ff0000 is half-transparent blue. Corners go bottom left, bottom right, top
    // right, top left.
    list.vertices.push_back({x0, y0, 0, 0, rgba});
    list.vertices.push_back({x1, y0, 1, 0, rgba});
    list.vertices.push_back({x1, y1, 1, 1, rgba});
    list.vertices.push_back({x0, y1, 0, 1, rgba});
    ui::UiDrawCommand c;
    c.textureId = texture;
    c.effectAmount = effect;
    c.clipped = clipped;
    c.clipX = cx;
    c.clipY = cy;
    c.clipW = cw;
    c.clipH = ch;
    // Must be read before the six indices are appended, or the command would point past its own
    // quad.
    c.firstIndex = static_cast<uint32_t>(list.indices.size());
    c.indexCount = 6;
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(first + i);
    list.commands.push_back(c);
}

// Adds an interface to the render fixture: a white RGBA texel, a one-channel texel of 128 that
// acts as about half coverage, and a draw list. Tests fill the list with Quad and may edit it or
// the textures between two calls of Draw.
class UiRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        white.id = 1;
        white.width = white.height = 1;
        white.channels = 4;
        white.pixels = {255, 255, 255, 255};
        white.version = 1;
        coverage.id = 2;
        coverage.width = coverage.height = 1;
        coverage.channels = 1;
        coverage.pixels = {128};
        coverage.version = 1;
        // Hands out the address of the list, so later edits show up in the next frame without
        // setting the source again.
        renderer->SetUiSource([this] { return &list; });
    }
    ui::UiTexture white, coverage;
    ui::UiDrawList list;
};

TEST_P(UiRenderTest, TheInterfaceIsDrawnInScreenPixelsFromTheBottomLeft) {
    // Commands name a texture by its id, 1 or 2 here, and not by its position in this list.
    list.textures = {&white, &coverage};
    Quad(list, 100, 100, 300, 300, 0xff0000ffu, 1);                               // red, bottom-left
    Quad(list, 700, 1500, 1000, 1800, 0xffffffffu, 2);                            // half-covered white
    Quad(list, 500, 500, 900, 900, 0xff00ff00u, 1, 0, true, 500, 500, 100, 100);  // green, clipped
    Quad(list, 100, 1500, 300, 1700, 0xff0000ffu, 1, 1);                          // red, greyed
    Quad(list, 400, 100, 600, 300, 0x80ff0000u, ui::kNoTexture);                  // half blue, untextured
    Quad(list, 400, 1500, 600, 1700, 0xff00ff00u, ui::kNoTexture, 1);             // green, untextured, greyed
    Quad(list, 700, 100, 1000, 300, 0xff0000ffu, 2, 1);                           // half red, greyed
    Image img = Draw();
    EXPECT_THAT(At(img, 200, 200), NearRgb(Rgb{255, 0, 0}));
    EXPECT_THAT(At(img, 200, 1720), NearRgb(kBackground));         // the same quad is not at the top
    // Coverage 128 / 255 is about 0.5, so red and green become 128, and blue is 128 + 0.5 * 128 =
    // 192.
    EXPECT_THAT(At(img, 850, 1650), NearRgb(Rgb{128, 128, 192}));  // half white over the blue
    EXPECT_THAT(At(img, 550, 550), NearRgb(Rgb{0, 255, 0}));
    EXPECT_THAT(At(img, 800, 800), NearRgb(kBackground));  // outside the clip
    // Greying replaces the colour by its weighted brightness: red counts about 0.3, giving 76, and
    // green about 0.59, giving 150 further down.
    EXPECT_THAT(At(img, 200, 1600), NearRgb(Rgb{76, 76, 76}));
    EXPECT_THAT(At(img, 500, 200), NearRgb(Rgb{0, 0, 192}));
    EXPECT_THAT(At(img, 500, 1600), NearRgb(Rgb{150, 150, 150}));
    // Greying and coverage combine: 76 at half coverage is 38, and blue is 38 + 64 = 102 over the
    // background.
    EXPECT_THAT(At(img, 850, 200), NearRgb(Rgb{38, 38, 102}));
    // Each quad differs from the one before in texture, clip or effect, so none can be merged with
    // its neighbour, and the empty scene adds no calls.
    EXPECT_EQ(renderer->stats().drawCalls, 7);
}

TEST_P(UiRenderTest, ATextureIsUploadedAgainWhenItsVersionChanges) {
    list.textures = {&coverage};
    Quad(list, 100, 100, 300, 300, 0xffffffffu, 2);
    EXPECT_THAT(At(Draw(), 200, 200), NearRgb(Rgb{128, 128, 192}));
    // Changed without a new version, so the old texel must still show. Code that writes to pixels
    // has to raise the version for the change to be seen.
    coverage.pixels = {255};
    EXPECT_THAT(At(Draw(), 200, 200), NearRgb(Rgb{128, 128, 192}));  // same version: cached
    coverage.version = 2;
    EXPECT_THAT(At(Draw(), 200, 200), NearRgb(Rgb{255, 255, 255}));
}

TEST_P(UiRenderTest, BrokenDrawListsAreReportedAndNotReadPastTheirEnd) {
    std::vector<std::string> errors;
    // The sink refers to the local vector, so it is taken out again before the fatal check below
    // could leave the test early.
    log::SetSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    coverage.pixels.clear();  // says 1x1 but holds nothing
    list.textures = {&coverage};
    Quad(list, 100, 100, 300, 300, 0xffffffffu, 2);
    Image untextured = Draw();
    EXPECT_THAT(At(untextured, 200, 200), NearRgb(Rgb{255, 255, 255}));  // drawn with the white texel
    list.indices.push_back(999);
    // Asks for indices 6 to 8 when the list holds 7, so it runs past the end. The next line breaks
    // the first command as well, by pointing it at vertex 999 of 4.
    list.commands.push_back({0, false, 0, 0, 0, 0, 0, 6, 3});
    list.indices[0] = 999;
    Image skipped = Draw();
    EXPECT_THAT(At(skipped, 200, 200), NearRgb(kBackground));
    log::SetSink(nullptr);
    // Two frames with a bad texture and a list broken in two ways give two messages: one for the
    // texture and one for the draw list.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("interface texture 2 has 0 bytes for 1x1x1"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("indexes vertex 999 of 4"), std::string::npos) << errors[1];
}

// A screen's veil is folded into what lies beneath it rather than drawn: the picture must be the
// one drawing it gives, over every kind of thing the scene and the interface draw.
TEST_P(UiRenderTest, AVeilOverTheWholeScreenLooksAsIfDrawn) {
    camera->transform().SetLocalPosition({0, 10, -6});
    camera->transform().SetLocalEulerAngles({55, 0, 0});
    Add(MeshKind::Plane, {0, 0, 0}, {30, 1, 30}, Color::White(), false);
    Add(MeshKind::Box, {0, 0.5f, 0}, {1, 1, 1}, Color::Red(), false);
    Add(MeshKind::Sphere, {1.5f, 0.5f, 0}, {1, 1, 1}, {0, 1, 0, 0.5f});  // see-through
    GameObject* flier = engine.CreateGameObject("flier");
    flier->transform().SetLocalPosition({-1.5f, 1, 0});
    flier->AddComponent<BlobShadow>()->opacity = 0.8f;
    for (bool additive : {false, true}) {
        GameObject* go = engine.CreateGameObject("spark");
        go->transform().SetLocalPosition({additive ? 2.5f : -2.5f, 1, 1});
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->speed = 0;
        ps->size = ps->endSize = 1.2f;
        ps->startColor = ps->endColor = {1, 0.6f, 0.2f, 0.7f};
        ps->additive = additive;
        ps->Emit(1);
    }
    list.textures = {&white, &coverage};
    Quad(list, 100, 100, 300, 300, 0xff0000ffu, 1);               // textured, beneath the veil
    Quad(list, 400, 100, 600, 300, 0xc0ff0000u, 2);               // text-like, beneath
    Quad(list, 700, 100, 900, 300, 0xff00ff00u, ui::kNoTexture, 1);  // greyed, beneath
    const size_t veil = list.commands.size();
    Quad(list, 0, 0, 1080, 1920, 0x9a201008u, ui::kNoTexture);
    Quad(list, 100, 1500, 500, 1800, 0xe0ffffffu, ui::kNoTexture);  // a panel above it

    Image folded = Draw();
    const uint64_t foldedTriangles = renderer->stats().triangles;
    // One pixel short of the screen it is no veil and is drawn as it stands.
    list.vertices[list.indices[list.commands[veil].firstIndex + 1]].x = 1079;
    list.vertices[list.indices[list.commands[veil].firstIndex + 2]].x = 1079;
    Image drawn = Draw();
    EXPECT_EQ(renderer->stats().triangles, foldedTriangles + 2);
    int worst = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth - 1; ++x)
            for (int ch = 0; ch < 3; ++ch) {
                size_t i = (static_cast<size_t>(y) * kWidth + x) * 4 + ch;
                worst = std::max(worst, std::abs(folded.rgba[i] - drawn.rgba[i]));
            }
    EXPECT_LE(worst, 2);
}

// Where the interface says it covers the screen the scene is not shaded: an opaque panel looks the
// same over its cover as without one, and a see-through quad over a cover the list merely claims
// shows the background through it, not the scene.
TEST_P(UiRenderTest, TheSceneIsNotShadedUnderWhatTheInterfaceCovers) {
    camera->transform().SetLocalPosition({0, 10, -6});
    camera->transform().SetLocalEulerAngles({55, 0, 0});
    Add(MeshKind::Plane, {0, 0, 0}, {40, 1, 40}, Color::White(), false);
    Add(MeshKind::Box, {0, 0.5f, 0}, {2, 1, 2}, Color::Red(), false);
    Quad(list, 100, 300, 1000, 1600, 0xff403020u, ui::kNoTexture);
    Image plain = Draw();
    const int plainDraws = renderer->stats().drawCalls;
    list.coverX = 100, list.coverY = 300, list.coverW = 900, list.coverH = 1300;
    Image covered = Draw();
    EXPECT_GT(renderer->stats().drawCalls, plainDraws) << "the scene drawn in the parts round the cover";
    EXPECT_EQ(plain.rgba, covered.rgba);

    for (size_t i = 0; i < 4; ++i) list.vertices[i].rgba = 0x00403020u | (128u << 24);
    Image through = Draw();
    const Rgb under = At(through, 550, 950), beside = At(through, 1050, 950);
    EXPECT_THAT(under, NearRgb(Rgb{16, 24, 96})) << "half the panel over the background";
    EXPECT_THAT(beside, ::testing::Not(NearRgb(kBackground))) << "the ground, outside the cover";
}

TEST_P(RenderTest, ALostContextIsRebuiltOnTheNextFrame) {
    Add(MeshKind::Box, {0, 0, 5}, {1, 1, 1}, Color::Red());
    // The first frame makes the renderer create its GL objects, so there is something to lose.
    EXPECT_THAT(At(Draw(), 540, 960), NearRgb(Rgb{255, 0, 0}));
    gl.Destroy();
    std::string error;
    ASSERT_TRUE(gl.Create(GetParam(), kWidth, kHeight, error)) << error;
    renderer->SetTarget({gl.framebuffer(), kWidth, kHeight});
    // Names from the old context mean nothing in the new one, so the renderer has to be told
    // before the next frame, once the new framebuffer is its target.
    renderer->OnContextLost();
    EXPECT_THAT(At(Draw(), 540, 960), NearRgb(Rgb{255, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Dialects, RenderTest, ::testing::Values(Api::Desktop33, Api::Es30), ApiName);
// GoogleTest treats a derived fixture as a suite of its own, so it needs its own line and does not
// repeat the cases of RenderTest.
INSTANTIATE_TEST_SUITE_P(Dialects, UiRenderTest, ::testing::Values(Api::Desktop33, Api::Es30), ApiName);

}  // namespace
