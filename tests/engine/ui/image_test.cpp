/*
 * Checks the triangles that images turn into by asking what shows at chosen screen points: partial
 * fills, curved shapes and their soft edges, icons, and buttons with an outline and a lip. A test
 * makes an image at a known place, sets its fields, draws and probes the list. The icon atlas is
 * compared texel by texel with the exact coverage of each icon. The last tests blend the triangles
 * in order and hold the result against the same layers drawn whole, which lets the mesh leave out
 * hidden parts as long as the picture stays the same.
 */
#include "engine/ui/draw_list_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/shape_mesh.h"
#include "ui_test_support.h"

using namespace ui_testing;

namespace {

// A 200x200 image with its bottom-left corner at (100, 100) on a reference screen (scale 1), so
// a point given as a fraction of the image is 100 + 200 * fraction in screen pixels.
class ImageTest : public UiTest {
protected:
    // Remembers the new object in go and forgets the previous one without removing it. A test that
    // makes several must destroy or hide each before the next, or they are drawn over one another.
    Image* MakeImage(Vector2 size = {200, 200}) {
        go = At("image", nullptr, {100, 100}, size);
        return go->AddComponent<Image>();
    }
    const UiDrawList& Draw() {
        ui->Layout();
        return ui->DrawList();
    }
    // The size must be the one given to MakeImage. On a 200x200 image (0.3, 0.5) is the pixel
    // (160, 200).
    Vector2 Point(Vector2 fraction, Vector2 size = {200, 200}) const { return Vector2{100, 100} + fraction * size; }
    // The object of the latest image, null until MakeImage has run.
    GameObject* go = nullptr;
};

// The meaning of origin depends on the method: left 0 and right 1 for horizontal, bottom 0 and top
// 1 for vertical, and bottom 0, right 1, top 2, left 3 for radial.
struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    std::vector<std::pair<Vector2, bool>> points;  // fraction of the image, drawn?
    friend void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }
};

class FillTest : public ImageTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, DrawsOnlyTheFilledPart) {
    const FillCase& c = GetParam();
    // Each fill is tried on an untextured shape and on the textured icon quad, since the cut has
    // to hold for both.
    for (ImageShape shape : {ImageShape::Rectangle, ImageShape::Icon}) {
        Image* img = MakeImage();
        img->shape = shape;
        img->icon = UiIcon::Coin;  // the icon's square: every point below lies on its quad
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->fillAmount = c.amount;
        const UiDrawList& list = Draw();
        for (auto [fraction, drawn] : c.points)
            EXPECT_EQ(Covered(list, Point(fraction)), drawn)
                << c.name << " at (" << fraction.x << ", " << fraction.y << ") shape " << static_cast<int>(shape);
        // Removed before the next shape is made, or the first image would still cover points that
        // the second leaves empty.
        engine.DestroyImmediate(go);
    }
}

using P = std::pair<Vector2, bool>;
// Radial cases go round from their origin. Clockwise from the bottom, three quarters pass left,
// top and right, so the bottom-right quarter stays empty. An eighth from the left is 45 degrees
// towards the top: (0.1, 0.6) lies 14 degrees round and is drawn, while (0.4, 0.9) lies 76 degrees
// round and is not.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillTest,
    ::testing::Values(
        FillCase{"horizontal from the left", FillMethod::Horizontal, 0, true, 0.3f, {P{{0.2f, 0.5f}, true}, P{{0.4f, 0.5f}, false}}},
        FillCase{"horizontal from the right", FillMethod::Horizontal, 1, true, 0.3f, {P{{0.8f, 0.5f}, true}, P{{0.6f, 0.5f}, false}}},
        FillCase{"vertical from the bottom", FillMethod::Vertical, 0, true, 0.5f, {P{{0.5f, 0.25f}, true}, P{{0.5f, 0.75f}, false}}},
        FillCase{"vertical from the top", FillMethod::Vertical, 1, true, 0.25f, {P{{0.5f, 0.9f}, true}, P{{0.5f, 0.7f}, false}}},
        FillCase{"radial quarter from the top, clockwise", FillMethod::Radial360, 2, true, 0.25f,
                 {P{{0.75f, 0.75f}, true}, P{{0.25f, 0.75f}, false}, P{{0.75f, 0.25f}, false}}},
        FillCase{"radial quarter from the top, counter-clockwise", FillMethod::Radial360, 2, false, 0.25f,
                 {P{{0.25f, 0.75f}, true}, P{{0.75f, 0.75f}, false}}},
        FillCase{"radial three quarters from the bottom", FillMethod::Radial360, 0, true, 0.75f,
                 {P{{0.25f, 0.25f}, true}, P{{0.25f, 0.75f}, true}, P{{0.75f, 0.75f}, true}, P{{0.75f, 0.25f}, false}}},
        FillCase{"radial half from the right", FillMethod::Radial360, 1, true, 0.5f,
                 {P{{0.5f, 0.25f}, true}, P{{0.1f, 0.45f}, true}, P{{0.5f, 0.75f}, false}}},
        FillCase{"radial eighth from the left", FillMethod::Radial360, 3, true, 0.125f,
                 {P{{0.1f, 0.6f}, true}, P{{0.4f, 0.9f}, false}, P{{0.1f, 0.4f}, false}}},
        FillCase{"empty", FillMethod::Radial360, 0, true, 0.0f, {P{{0.5f, 0.5f}, false}, P{{0.1f, 0.1f}, false}}},
        FillCase{"full", FillMethod::Radial360, 0, true, 1.0f, {P{{0.02f, 0.02f}, true}, P{{0.98f, 0.98f}, true}}},
        FillCase{"no fill method ignores the amount", FillMethod::None, 0, true, 0.1f, {P{{0.9f, 0.9f}, true}}}),
    [](const ::testing::TestParamInfo<FillCase>& param) {
        // Case names contain spaces and commas, which GoogleTest does not allow in a test name.
        std::string n = param.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(ImageTest, HorizontalFillLeavesNoVertexBeyondItsEdge) {
    Image* img = MakeImage();
    img->shape = ImageShape::RoundedRectangle;
    img->fillMethod = FillMethod::Horizontal;
    img->fillAmount = 0.3f;
    const UiDrawList& list = Draw();
    ASSERT_FALSE(list.vertices.empty());
    // The edge is at 100 + 0.3 * 200 = 160. Checking vertices rather than coverage shows that the
    // geometry itself is cut there, soft rim and rounded corners included.
    for (const UiVertex& v : list.vertices) EXPECT_LE(v.x, 160.0f + 1e-3f);
    // Two pixels short of the edge is still drawn, so the cut does not take away too much.
    EXPECT_TRUE(Covered(list, Point({0.29f, 0.5f})));
}

TEST_F(ImageTest, RadialAnglesAreTakenInTheImagesOwnProportions) {
    // An eighth from the top ends on the corner's diagonal, whatever the aspect: (0.8, 0.9) of a
    // 400x100 image lies at 53 degrees in the image's proportions but 17 degrees in pixels.
    Image* img = MakeImage({400, 100});
    img->fillMethod = FillMethod::Radial360;
    img->fillOrigin = 2;
    img->fillAmount = 0.125f;
    // Measured from the top in the image's proportions, (0.8, 0.9) is at atan(0.3 / 0.4) = 37
    // degrees, inside the 45 filled, and (0.9, 0.8) is at 53, outside. Measured in pixels, the
    // first would be at 72 degrees and would be lost.
    const UiDrawList& list = Draw();
    EXPECT_TRUE(Covered(list, Point({0.8f, 0.9f}, {400, 100})));
    EXPECT_FALSE(Covered(list, Point({0.9f, 0.8f}, {400, 100})));
}

struct ShapeCase {
    ImageShape shape;
    std::vector<std::pair<Vector2, bool>> points;
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << "shape " << static_cast<int>(c.shape); }
};

class ShapeTest : public ImageTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeTest, CoversItsOutline) {
    Image* img = MakeImage();
    img->shape = GetParam().shape;
    // Set for every shape, though the radius matters to the rounded rectangle and the thickness to
    // the ring.
    img->cornerRadius = 40;
    img->ringThickness = 30;
    const UiDrawList& list = Draw();
    for (auto [fraction, drawn] : GetParam().points)
        EXPECT_EQ(Covered(list, Point(fraction)), drawn) << "(" << fraction.x << ", " << fraction.y << ")";
}

// Distances from the centre decide the ring: 0.95 of the height is 90 pixels out, within the band
// from 70 to 100, while 0.8 is 60 out and falls in the hole. For the circle, (0.1, 0.1) is 113
// pixels out, beyond its radius of 100.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(
        ShapeCase{ImageShape::Rectangle, {P{{0.01f, 0.01f}, true}, P{{0.99f, 0.99f}, true}}},
        // Corner radius 40 of 200: the corner pixel is outside, the middle of an edge inside.
        ShapeCase{ImageShape::RoundedRectangle, {P{{0.02f, 0.02f}, false}, P{{0.02f, 0.5f}, true}, P{{0.5f, 0.98f}, true}}},
        ShapeCase{ImageShape::Circle, {P{{0.1f, 0.1f}, false}, P{{0.5f, 0.5f}, true}, P{{0.02f, 0.5f}, true}}},
        // Ring 30 thick in a radius of 100: the centre is empty, the band drawn.
        ShapeCase{ImageShape::Ring, {P{{0.5f, 0.5f}, false}, P{{0.5f, 0.95f}, true}, P{{0.5f, 0.8f}, false}, P{{0.1f, 0.1f}, false}}}));

// How many triangles hold a screen point strictly inside them.
int TrianglesAt(const UiDrawList& list, Vector2 p) {
    int n = 0;
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        const UiVertex& a = list.vertices[list.indices[i]];
        const UiVertex& b = list.vertices[list.indices[i + 1]];
        const UiVertex& c = list.vertices[list.indices[i + 2]];
        // Twice the signed area of the triangle u, v, p: its sign tells on which side of the edge
        // the point lies.
        auto side = [&](const UiVertex& u, const UiVertex& v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
        float s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
        // Three equal signs mean inside, whichever way the triangle winds. A point on a shared
        // edge counts for neither neighbour, so callers must keep their samples off the edges.
        if ((s0 > 1e-3f && s1 > 1e-3f && s2 > 1e-3f) || (s0 < -1e-3f && s1 < -1e-3f && s2 < -1e-3f)) ++n;
    }
    return n;
}

// Where two triangles overlap, a translucent colour would be blended twice and show as a darker
// patch. So no point may lie in more than one triangle, and a fully covered point must lie in
// exactly one, which also rules out gaps.
TEST_F(ImageTest, CurvedShapesAreTiledOnceSoATranslucentOneBlendsEachPixelOnce) {
    for (ImageShape shape : {ImageShape::Circle, ImageShape::RoundedRectangle, ImageShape::Ring})
        for (Vector2 size : {Vector2{200, 200}, Vector2{400, 90}}) {
            Image* img = MakeImage(size);
            img->shape = shape;
            img->cornerRadius = 40;
            img->ringThickness = 30;
            const UiDrawList& list = Draw();
            int inside = 0;
            // The uneven offsets and steps keep samples off the mesh's edges and lines of
            // symmetry, where a covered point would count no triangle at all.
            for (float fy = 0.013f; fy < 1; fy += 0.031f)
                for (float fx = 0.017f; fx < 1; fx += 0.029f) {
                    Vector2 p = Point({fx, fy}, size);
                    int n = TrianglesAt(list, p);
                    EXPECT_LE(n, 1) << static_cast<int>(shape) << " at (" << fx << ", " << fy << ")";
                    // On the soft rim a point may have one triangle or none, so the exact count is
                    // asked just where coverage is full.
                    if (CoverageAt(list, p) > 0.999f) {
                        EXPECT_EQ(n, 1) << static_cast<int>(shape) << " at (" << fx << ", " << fy << ")";
                        ++inside;
                    }
                }
            // Makes sure that enough fully covered points were found; with none, the check above
            // would pass without testing anything.
            EXPECT_GT(inside, 100) << static_cast<int>(shape);
            // Hidden before the next image is made at the same corner, as two overlapping images
            // would count two triangles.
            go->SetActive(false);
        }
}

TEST_F(ImageTest, CurvedEdgesFadeOverOnePixel) {
    Image* img = MakeImage();
    img->shape = ImageShape::Circle;
    const UiDrawList& list = Draw();
    // The edge at the top is y = 300: full inside, half on it, nothing a pixel out.
    EXPECT_NEAR(CoverageAt(list, {200, 299}), 1.0f, 1e-3f);
    // The circle's centre is (200, 200) and its radius 100. The fade is one pixel wide and centred
    // on the outline, so it runs from 299.5 to 300.5 and the last probe, at 300.6, is just beyond
    // it.
    EXPECT_NEAR(CoverageAt(list, {200, 300}), 0.5f, 0.05f);
    EXPECT_NEAR(CoverageAt(list, {200, 300.6f}), 0.0f, 1e-3f);
}

TEST_F(ImageTest, IconKeepsItsSquareAndSamplesItsCell) {
    Image* img = MakeImage({300, 100});
    img->shape = ImageShape::Icon;
    img->icon = UiIcon::Heart;
    img->color = {1, 0, 0, 1};
    const UiDrawList& list = Draw();
    // An icon is a single quad, with no extra vertices for the empty sides of the wide box.
    ASSERT_EQ(list.vertices.size(), 4u);
    float minX = 1e9f, maxX = -1e9f;
    for (const UiVertex& v : list.vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        // Packed colours keep red in the lowest byte and alpha in the highest, so opaque red reads
        // this way.
        EXPECT_EQ(v.rgba, 0xff0000ffu);
    }
    EXPECT_NEAR(minX, 200, 1e-3f);  // a 100x100 square centred in 300x100
    EXPECT_NEAR(maxX, 300, 1e-3f);
    UiRect uv = ui->icons().IconUv(UiIcon::Heart);
    EXPECT_EQ(list.commands.at(0).textureId, UiModule::kIconTexture);
    // Takes the smaller u on both sides, so the check does not depend on which corner the quad
    // starts from.
    EXPECT_NEAR(std::min(list.vertices[0].u, list.vertices[2].u), std::min(uv.min.x, uv.max.x), 1e-6f);
}

TEST(IconAtlasTest, EveryIconCellHoldsItsShapeAndTheWhiteCellIsWhite) {
    IconAtlas atlas(1);
    const UiTexture& t = atlas.texture();
    ASSERT_EQ(t.pixels.size(), static_cast<size_t>(t.width * t.height));
    constexpr int kCell = IconAtlas::kCell;
    for (int icon = 0; icon < kIconCount; ++icon) {
        // Icons fill the atlas row by row, so the remainder gives the column and the quotient the
        // row of the cell's first texel.
        int x0 = (icon % IconAtlas::kColumns) * kCell, y0 = (icon / IconAtlas::kColumns) * kCell;
        int ink = 0, mismatches = 0;
        for (int row = 0; row < kCell; ++row)
            for (int col = 0; col < kCell; ++col) {
                // One byte per texel, as the size check above requires.
                uint8_t a = t.pixels[static_cast<size_t>(y0 + row) * t.width + x0 + col];
                ink += a > 127;
                // The atlas skips far-away blocks; every texel must still equal the exact coverage.
                Vector2 p{(col + 0.5f) / kCell, 1.0f - (row + 0.5f) / kCell};
                // Coverage works on a unit square with y upwards while texture rows run downwards,
                // hence the flip above. The half offsets take the texel's centre, and the last
                // argument is the width of one texel in that square.
                float exact = IconAtlas::Coverage(static_cast<UiIcon>(icon), p, 1.0f / kCell);
                // One level of difference is allowed for rounding. A block skipped by mistake
                // would differ by far more at texels that hold ink.
                mismatches += std::abs(static_cast<int>(a) - static_cast<int>(std::lround(exact * 255))) > 1;
            }
        EXPECT_EQ(mismatches, 0) << "icon " << icon;
        EXPECT_GT(ink, kCell * kCell / 8) << "icon " << icon;  // a readable amount of ink
        // The upper limit catches a cell that came out nearly solid, which would be no more
        // readable than an empty one.
        EXPECT_LT(ink, kCell * kCell * 7 / 8) << "icon " << icon;
        // Margins stay empty so neighbouring cells never bleed into each other.
        EXPECT_EQ(t.pixels[static_cast<size_t>(y0) * t.width + x0], 0) << "icon " << icon;
    }
    Vector2 white = atlas.WhiteUv();
    // Turns the uv back into the texel that it falls in, which must be fully opaque.
    int wx = static_cast<int>(white.x * t.width), wy = static_cast<int>(white.y * t.height);
    EXPECT_EQ(t.pixels[static_cast<size_t>(wy) * t.width + wx], 255);
}

}  // namespace

namespace {

// The one look of panels and buttons: an outline round the shape, a darker lip below the face
// inside the element's box, and a pressed face sunk onto the lip.
TEST_F(ImageTest, AnImageWithDepthStandsOnItsLipInsideItsOutlineAndSinksWhilePressed) {
    // The box covers y 100 to 300. At rest the face takes 120 to 300 and leaves 20 pixels of lip
    // below it, and the outline adds 6 all round. Pressed, the face moves to 100 to 280, so its
    // outline ends at 286 and the probes at 290 and 303 find nothing.
    Image* img = MakeImage();
    img->shape = ImageShape::RoundedRectangle;
    img->cornerRadius = 20;
    img->color = Color{1, 0, 0, 1};
    img->outlineColor = Color{0, 0, 1, 1};
    img->outlineWidth = 6;
    img->depth = 20;
    const auto rgba = [](Color c) { return PackColor(c); };
    // A colour of 0 means that nothing is drawn at that point.
    struct Probe {
        const char* where;
        Vector2 at;
        uint32_t up, pressed;  // shown at rest and while pressed
    };
    // The lip is the face's colour times 0.55 with its alpha unchanged.
    const uint32_t face = rgba({1, 0, 0, 1}), lip = rgba({0.55f, 0, 0, 1}), rim = rgba({0, 0, 1, 1});
    const Probe probes[] = {
        {"the face's top", {200, 290}, face, 0},
        {"above the box, in the outline", {200, 303}, rim, 0},
        {"the box's bottom", {200, 108}, lip, face},
        {"below the box, in the outline", {200, 97}, rim, rim},
    };
    // The same image is drawn in both states, so the change comes from the pressed flag alone.
    for (const bool pressed : {false, true}) {
        img->pressed = pressed;
        const UiDrawList& list = Draw();
        for (const Probe& p : probes)
            EXPECT_EQ(TopColourAt(list, p.at), pressed ? p.pressed : p.up) << p.where << (pressed ? ", pressed" : "");
    }
}

}  // namespace

namespace {

// The colour a list leaves at a screen point over a background, blending its triangles in order
// as the renderer does (alpha over); `onEdge` is set when the point lies on a triangle's edge,
// where two triangles would both count it. And the screen area the triangles cover in all.
Vector3 Composite(const UiDrawList& list, Vector2 p, Vector3 background, bool& onEdge) {
    Vector3 c = background;
    // Picks byte k of the packed colour as 0 to 1: red, green, blue, then alpha.
    auto channel = [](uint32_t rgba, int k) { return static_cast<float>((rgba >> (8 * k)) & 0xff) / 255.0f; };
    ForTrianglesAt(list, p, [&](const UiVertex& a, const UiVertex& b, const UiVertex& v, float wa, float wb, float wc) {
        // A weight near zero puts the point on that triangle's edge. The flag is only ever raised,
        // so one variable can serve two lists and tell whether either was hit on an edge.
        onEdge |= std::min({wa, wb, wc}) < 1e-3f;
        float rgba[4];
        // Blends the corner colours by the point's weights, which is also how the soft rims get
        // their partial alpha.
        for (int k = 0; k < 4; ++k) rgba[k] = wa * channel(a.rgba, k) + wb * channel(b.rgba, k) + wc * channel(v.rgba, k);
        // Alpha over: the new colour counts by its alpha and what lies beneath by the rest, so the
        // order of triangles matters.
        c = Vector3{rgba[0], rgba[1], rgba[2]} * rgba[3] + c * (1 - rgba[3]);
    });
    return c;
}
// Overlapping triangles count each time, so this measures the pixels to be filled, not the size of
// the picture. The absolute value makes winding irrelevant.
float Area(const UiDrawList& list) {
    float area = 0;
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        const UiVertex& a = list.vertices[list.indices[i]];
        const UiVertex& b = list.vertices[list.indices[i + 1]];
        const UiVertex& c = list.vertices[list.indices[i + 2]];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// One button or panel to compare with its stacked layers. An outline or depth of zero leaves that
// layer out.
struct LayeredCase {
    const char* name;
    ImageShape shape;
    Color face;
    float outline, depth;
    bool pressed;
    friend void PrintTo(const LayeredCase& c, std::ostream* os) { *os << c.name; }
};

class LayeredImageTest : public ImageTest, public ::testing::WithParamInterface<LayeredCase> {};

// An image with an outline or a lip is the same picture as its layers drawn whole over each other
// (the outline grown behind the lip, the lip, the outline grown behind the face, the face), over a
// dark and a light ground, for much less fill.
TEST_P(LayeredImageTest, IsItsLayersDrawnWholeForLessFill) {
    const LayeredCase& c = GetParam();
    Image* img = MakeImage();
    img->shape = c.shape;
    img->cornerRadius = 30;
    img->color = c.face;
    img->outlineColor = Color{0.2f, 0.4f, 1, 0.8f};
    img->outlineWidth = c.outline;
    img->depth = c.depth;
    img->pressed = c.pressed;
    const UiDrawList& list = Draw();

    // The reference picture: whole layers appended from back to front with nothing cut away.
    UiMesh whole;
    const ShapeStyle style{{0, 0}, c.face, 1};
    // Adds one layer, widened by grow on all sides. The corner radius grows as well, so the
    // outline keeps an even width round the corners. Shapes other than these three add nothing, so
    // the cases must stay with them.
    auto layer = [&](UiRect at, float grow, Color colour) {
        ShapeStyle s = style;
        s.color = colour;
        at = {at.min - Vector2{grow, grow}, at.max + Vector2{grow, grow}};
        if (c.shape == ImageShape::Rectangle) AppendRect(whole, at, s);
        if (c.shape == ImageShape::RoundedRectangle) AppendRoundedRect(whole, at, 30 + grow, s);
        if (c.shape == ImageShape::Circle) AppendEllipse(whole, at, s);
    };
    const UiRect box{{100, 100}, {300, 300}};
    // The two places a face can take, each shorter than the box by the depth. For a depth of 20,
    // top spans y 120 to 300 and bottom 100 to 280.
    UiRect top = box, bottom = box;
    top.min.y += c.depth;
    bottom.max.y -= c.depth;
    // The outline fades with the face: over a face alpha of 0.6 its own 0.8 becomes 0.48.
    const Color rim{0.2f, 0.4f, 1, 0.8f * c.face.a};
    // The lip shows only under a raised face. Pressed, the face sits at the bottom position and
    // takes the lip's place, so both lip layers are left out.
    if (c.depth > 0 && !c.pressed) {
        if (c.outline > 0) layer(bottom, c.outline, rim);
        layer(bottom, 0, {c.face.r * 0.55f, c.face.g * 0.55f, c.face.b * 0.55f, c.face.a});
    }
    if (c.outline > 0) layer(c.pressed ? bottom : top, c.outline, rim);
    layer(c.pressed ? bottom : top, 0, c.face);
    UiDrawList reference;
    // Texture coordinates stay zero because compositing reads just positions and colours.
    for (const MeshVertex& v : whole.vertices) reference.vertices.push_back({v.pos.x, v.pos.y, 0, 0, PackColor(v.color)});
    reference.indices = whole.indices;

    // Black and white grounds together expose a wrong alpha as well as a wrong colour; over one
    // ground alone an error in one could hide an error in the other.
    for (Vector3 ground : {Vector3{0, 0, 0}, Vector3{1, 1, 1}})
        for (float y = 90.13f; y < 310; y += 2.3f)
            for (float x = 90.29f; x < 310; x += 2.3f) {
                bool onEdge = false;
                const Vector3 got = Composite(list, {x, y}, ground, onEdge), want = Composite(reference, {x, y}, ground, onEdge);
                // On an edge two neighbours would both be blended, giving a colour that belongs to
                // the sampling and not to the mesh.
                if (onEdge) continue;
                // One step of 8-bit colour: the core's colour is rounded once instead of each layer's.
                const Vector3 d = glm::abs(got - want);
                // Stops at the first wrong point, since a faulty mesh could otherwise report
                // thousands of them.
                ASSERT_LE(std::max({d.x, d.y, d.z}), 1.5f / 255) << c.name << " at (" << x << ", " << y << ")";
            }
    // The same picture is not enough: hidden parts must be cut so that at least a quarter of the
    // stacked layers' fill is saved.
    EXPECT_LT(Area(list), 0.75f * Area(reference)) << c.name;
}

// The cases cover each combination that changes which layers exist: raised or pressed, with or
// without lip and outline, opaque or translucent. Their names already use underscores, so they
// serve as test names unchanged.
INSTANTIATE_TEST_SUITE_P(
    Layers, LayeredImageTest,
    ::testing::Values(LayeredCase{"opaque_button", ImageShape::RoundedRectangle, {0.8f, 0.2f, 0.1f, 1}, 6, 20, false},
                      LayeredCase{"pressed_button", ImageShape::RoundedRectangle, {0.8f, 0.2f, 0.1f, 1}, 6, 20, true},
                      LayeredCase{"translucent_panel", ImageShape::RoundedRectangle, {0.1f, 0.1f, 0.2f, 0.85f}, 4, 0, false},
                      LayeredCase{"translucent_button", ImageShape::RoundedRectangle, {0.3f, 0.7f, 0.3f, 0.6f}, 6, 12, false},
                      LayeredCase{"lip_without_outline", ImageShape::RoundedRectangle, {0.3f, 0.7f, 0.3f, 0.6f}, 0, 24, false},
                      LayeredCase{"framed_rectangle", ImageShape::Rectangle, {0.5f, 0.5f, 0.5f, 0.9f}, 5, 10, false},
                      LayeredCase{"ringed_circle", ImageShape::Circle, {0.9f, 0.8f, 0.1f, 1}, 8, 0, false}),
    [](const ::testing::TestParamInfo<LayeredCase>& param) { return std::string(param.param.name); });

}  // namespace
