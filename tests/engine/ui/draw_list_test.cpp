/*
 * Builds small hierarchies of images, texts and masks and checks the draw list made from them: how
 * it is split into commands, what each one samples, how it is clipped and what is left out.
 * Neighbouring elements share a command while texture, clip and effect amount agree, so the
 * command count shows where a batch broke. Most tests go through Draw, which lays out and then
 * builds the list. Other tests load whole scene files or look for the rectangle that hides the
 * scene behind the interface.
 */
#include "engine/ui/draw_list_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "ui_test_support.h"

using namespace ui_testing;

namespace {

class DrawListTest : public UiTest {
protected:
    // Corner is the bottom-left one, in the parent's units. The image is returned so that callers
    // can set its shape or reach its object.
    Image* ImageAt(const std::string& name, GameObject* parent, Vector2 corner, Vector2 size, Color color = Color::White()) {
        auto* img = At(name, parent, corner, size)->AddComponent<Image>();
        img->color = color;
        return img;
    }
    // Lays out first so that the list shows what the test has just changed. The result is a
    // reference, so finish checking one list before drawing the next.
    const UiDrawList& Draw() {
        ui->Layout();
        return ui->DrawList();
    }
};

TEST_F(DrawListTest, DrawsInHierarchyOrderAndBatchesNeighbours) {
    ImageAt("a", nullptr, {0, 0}, {100, 100}, Color::Red());
    ImageAt("b", nullptr, {0, 0}, {100, 100}, Color::Green());
    GameObject* holder = At("holder", nullptr, {0, 0}, {100, 100});
    At("label", holder, {0, 0}, {100, 100})->AddComponent<Text>()->text = "x";
    ImageAt("c", holder, {0, 0}, {100, 100}, Color::Blue());
    const UiDrawList& list = Draw();
    // Two images share a batch; the text breaks it; the last image starts another. Plain shapes
    // sample no texture.
    ASSERT_EQ(list.commands.size(), 3u);
    // Twelve indices are two quads of six, which shows that a and b went into one command.
    EXPECT_EQ(list.commands[0].textureId, kNoTexture);
    EXPECT_EQ(list.commands[0].indexCount, 12u);
    EXPECT_EQ(list.commands[1].textureId, UiModule::kFontTexture);
    EXPECT_EQ(list.commands[2].textureId, kNoTexture);
    // Untextured commands add no entry, so the font is the one texture listed.
    EXPECT_EQ(list.textures.size(), 1u);
    // Indices 0 and 6 start the first and second quad, so their colours prove that a is drawn
    // before b.
    EXPECT_EQ(list.vertices[list.indices[0]].rgba, PackColor(Color::Red()));
    EXPECT_EQ(list.vertices[list.indices[6]].rgba, PackColor(Color::Green()));
    EXPECT_EQ(list.vertices[list.indices[list.commands[2].firstIndex]].rgba, PackColor(Color::Blue()));
    // Moving a sibling changes the order.
    holder->transform().SetSiblingIndex(0);
    // With the holder first among its siblings, its label is drawn before a and b, so the first
    // command now samples the font.
    const UiDrawList& reordered = Draw();
    EXPECT_EQ(reordered.commands[0].textureId, UiModule::kFontTexture);
}

// The ring is curved but still made of plain triangles, so it needs no texture. The icon between
// two untextured shapes forces three commands.
TEST_F(DrawListTest, IconsSampleTheAtlasAndPlainShapesNothing) {
    ImageAt("panel", nullptr, {0, 0}, {100, 100});
    ImageAt("coin", nullptr, {0, 0}, {100, 100})->shape = ImageShape::Icon;
    ImageAt("ring", nullptr, {0, 0}, {100, 100})->shape = ImageShape::Ring;
    const UiDrawList& list = Draw();
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].textureId, kNoTexture);
    EXPECT_EQ(list.commands[1].textureId, UiModule::kIconTexture);
    EXPECT_EQ(list.commands[2].textureId, kNoTexture);
    ASSERT_EQ(list.textures.size(), 1u);
    EXPECT_EQ(list.textures[0]->id, UiModule::kIconTexture);
}

// The amount belongs to the command, not the vertices, so an image with another amount breaks the
// batch even though its texture is the same. Back at zero, all three images fit in one command
// again.
TEST_F(DrawListTest, EffectAmountGreysAnImageAndSplitsTheBatch) {
    ImageAt("plain", nullptr, {0, 0}, {100, 100});
    Image* grey = ImageAt("grey", nullptr, {100, 0}, {100, 100});
    grey->SetMaterialValue(kEffectAmount, 1);
    ImageAt("plain2", nullptr, {200, 0}, {100, 100});
    const UiDrawList& list = Draw();
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].effectAmount, 0.0f);
    EXPECT_EQ(list.commands[1].effectAmount, 1.0f);
    EXPECT_EQ(grey->GetMaterialValue(kEffectAmount), 1.0f);
    grey->SetMaterialValue(kEffectAmount, 0);
    EXPECT_EQ(Draw().commands.size(), 1u);
}

TEST_F(DrawListTest, AWhollyTransparentImageCostsNoDrawingButAFaintOneIsDrawn) {
    struct Case {
        const char* name;
        float alpha;
        size_t indices;  // the opaque neighbour's 6, and the image's own when it shows at all
    } cases[] = {{"invisible", 0.0f, 6}, {"faint", 0.02f, 12}, {"half", 0.5f, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = At(c.name, nullptr, {0, 0}, {1000, 1000});
        ImageAt("solid", root, {0, 0}, {50, 50});
        ImageAt("veil", root, {0, 0}, {1000, 1000}, Color{0, 0, 0, c.alpha});
        EXPECT_EQ(Draw().indices.size(), c.indices);
        // Destroyed so that the next case counts its own indices and not those of this pair as
        // well.
        engine.DestroyImmediate(root);
    }
}

TEST_F(DrawListTest, MaskClipsItsChildrenAndNestedMasksIntersect) {
    GameObject* outer = At("outer", nullptr, {100, 100}, {400, 400});
    outer->AddComponent<RectMask>();
    ImageAt("inside", outer, {0, 0}, {600, 600});  // spills over the mask
    // At (300, 300) inside a mask that starts at (100, 100), this one covers 400 to 700 on screen.
    // The outer mask ends at 500, which leaves the 100x100 square at (400, 400) that the deep
    // image is clipped to.
    GameObject* inner = At("inner", outer, {300, 300}, {300, 300});
    inner->AddComponent<RectMask>();
    ImageAt("deep", inner, {0, 0}, {300, 300});
    ImageAt("gone", outer, {500, 500}, {50, 50});  // wholly outside the mask
    ImageAt("free", nullptr, {0, 0}, {50, 50});
    const UiDrawList& list = Draw();
    ASSERT_EQ(list.commands.size(), 3u);
    const UiDrawCommand& a = list.commands[0];
    EXPECT_TRUE(a.clipped);
    EXPECT_EQ((std::array{a.clipX, a.clipY, a.clipW, a.clipH}), (std::array{100, 100, 400, 400}));
    const UiDrawCommand& b = list.commands[1];
    EXPECT_TRUE(b.clipped);
    EXPECT_EQ((std::array{b.clipX, b.clipY, b.clipW, b.clipH}), (std::array{400, 400, 100, 100}));
    EXPECT_EQ(b.indexCount, 6u);  // "gone" was culled, not drawn clipped away
    EXPECT_FALSE(list.commands[2].clipped);
}

// Four separate reasons to draw nothing: an inactive object, a disabled component, a place beyond
// the 1080 wide screen and zero alpha.
TEST_F(DrawListTest, InactiveAndOffscreenElementsAreNotDrawn) {
    ImageAt("hidden", nullptr, {0, 0}, {100, 100})->gameObject().SetActive(false);
    ImageAt("disabled", nullptr, {0, 0}, {100, 100})->SetEnabled(false);
    ImageAt("offscreen", nullptr, {2000, 0}, {100, 100});
    ImageAt("transparent", nullptr, {0, 0}, {100, 100}, Color::Clear());
    EXPECT_EQ(Draw().commands.size(), 0u);
}

TEST_F(DrawListTest, ScreenPixelsFollowTheScaler) {
    // Half the reference size gives scale 0.5, so the 100 unit square at (100, 200) covers x 50 to
    // 100 and y 100 to 150 in pixels. Hence 75 is inside and 101 outside.
    ui->SetScreenSize({540, 960});
    ImageAt("corner", nullptr, {100, 200}, {100, 100});
    const UiDrawList& list = Draw();
    EXPECT_TRUE(Covered(list, {75, 125}));
    EXPECT_FALSE(Covered(list, {101, 125}));
}

// Frames lay text out but leave the glyph texture alone. Its version rises when a draw list is
// asked for, so a run without rendering does not pay for glyphs.
TEST_F(DrawListTest, HeadlessFramesNeverBakeGlyphs) {
    At("label", nullptr, {0, 0}, {400, 100})->AddComponent<Text>()->text = "many glyphs";
    uint64_t version = ui->fonts().texture().version;
    for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(ui->fonts().texture().version, version);
    EXPECT_EQ(ui->elements().size(), 1u);  // laid out all the same
    ui->DrawList();
    EXPECT_GT(ui->fonts().texture().version, version);
}

TEST_F(DrawListTest, SceneFileBuildsAnInterface) {
    std::string error;
    ASSERT_TRUE(engine.LoadSceneNow("ui/hud.scene.json", error)) << error;
    ui->Layout();
    ASSERT_EQ(ui->elements().size(), 3u);
    // The list follows hierarchy order, so positions 1 and 2 are known from the scene file. The
    // cast gives null for any other kind of graphic, which the assertion catches before the
    // pointer is used.
    auto* coin = dynamic_cast<Image*>(ui->elements()[1].graphic.Get());
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->shape, ImageShape::Icon);
    EXPECT_EQ(coin->icon, UiIcon::Coin);
    EXPECT_EQ(coin->fillMethod, FillMethod::Radial360);
    EXPECT_EQ(coin->GetMaterialValue(kEffectAmount), 1.0f);
    auto* money = dynamic_cast<Text*>(ui->elements()[2].graphic.Get());
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->alignment, TextAnchor::MiddleRight);
    UiRect r = coin->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(r.max.x, 1080 - 40, 1e-3f);
    EXPECT_NEAR(r.max.y, 1920 - 40, 1e-3f);
}

// The load must fail rather than fall back to a default shape, and the error must name both the
// field and the value that it could not read.
TEST_F(DrawListTest, SceneFileWithAnUnknownEnumNamesTheField) {
    std::string error;
    EXPECT_FALSE(engine.LoadSceneNow("ui/bad_shape.scene.json", error));
    EXPECT_NE(error.find("shape"), std::string::npos) << error;
    EXPECT_NE(error.find("Hexagon"), std::string::npos) << error;
}

// A panel's face covers the scene but for a trace: the list names the largest such rectangle, in
// whole pixels inside the face's covered core, and none for what shows the scene through it, is
// cut by a fill, or is turned.
TEST_F(DrawListTest, TheLargestNearlyOpaqueFaceIsNamedAsTheCover) {
    struct Case {
        const char* name;
        float alpha;
        FillMethod fill;
        float turn;
        bool covers;
    };
    // The outline takes the face's alpha and lies behind it, so at 0.91 the two let 0.09 * 0.09,
    // about 0.008, of the scene through. At 0.8 they let 0.04 through, which is too much for a
    // cover.
    const Case cases[] = {{"opaque", 1, FillMethod::None, 0, true},
                          {"a translucent face over its outline, 0.992 together", 0.91f, FillMethod::None, 0, true},
                          {"see-through", 0.8f, FillMethod::None, 0, false},
                          {"filled in part", 1, FillMethod::Horizontal, 0, false},
                          {"turned", 1, FillMethod::None, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opaque in every case, so there is a known smaller cover to fall back on when the panel
        // does not qualify.
        Image* small = ImageAt("small", nullptr, {700, 100}, {100, 100});
        small->outlineWidth = 4;
        Image* panel = ImageAt("panel", nullptr, {100, 300}, {600, 800}, {0.1f, 0.1f, 0.2f, c.alpha});
        panel->shape = ImageShape::RoundedRectangle;
        panel->cornerRadius = 40;
        panel->outlineWidth = 4;
        panel->outlineColor = {0.4f, 0.4f, 0.6f, 1};
        panel->fillMethod = c.fill;
        panel->fillAmount = 0.5f;
        panel->transform().SetLocalEulerAngles({0, 0, c.turn});
        const UiDrawList& list = Draw();
        if (c.covers) {
            // Inside the face, clear of its rounded corners.
            EXPECT_GE(list.coverX, 110);
            EXPECT_GE(list.coverY, 310);
            EXPECT_LE(list.coverX + list.coverW, 690);
            EXPECT_LE(list.coverY + list.coverH, 1090);
            // Keeps a tiny rectangle from passing. Rounded corners of radius 40 cost a centred
            // rectangle about 40 * (1 - 0.707) = 12 pixels a side, so some 576x776 of the 600x800
            // panel is possible, well above this limit.
            EXPECT_GT(list.coverW * list.coverH, 500 * 700);
        } else {
            // The small opaque square is the cover then.
            EXPECT_GE(list.coverX, 700);
            EXPECT_LT(list.coverW * list.coverH, 100 * 100);
        }
        // Hidden so that this pair cannot serve as the cover in the next case, which makes its
        // own.
        small->gameObject().SetActive(false);
        panel->gameObject().SetActive(false);
    }
}

}  // namespace
