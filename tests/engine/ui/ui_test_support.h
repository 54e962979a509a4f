#pragma once
// An engine with the interface module on a given screen, a canvas, and helpers that build
// elements and read back what the draw list covers.
#include "../test_support.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ui_testing {

using namespace engine;
using namespace engine::ui;

struct Box {
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, size{100, 100}, position{0, 0};
};

class UiTest : public ::testing::Test {
protected:
    explicit UiTest(Vector2 screen = {1080, 1920}) {
        ui = engine.AddModule(std::make_unique<UiModule>(engine, screen));
        canvasObject = engine.CreateGameObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }

    GameObject* Element(const std::string& name, GameObject* parent, const Box& b) {
        GameObject* go = engine.CreateGameObject(name, &(parent ? parent : canvasObject)->transform());
        auto* r = go->AddComponent<RectTransform>();
        r->anchorMin = b.anchorMin;
        r->anchorMax = b.anchorMax;
        r->pivot = b.pivot;
        r->sizeDelta = b.size;
        r->anchoredPosition = b.position;
        return go;
    }
    // A box of `size` whose bottom-left corner sits at `corner` in canvas units.
    GameObject* At(const std::string& name, GameObject* parent, Vector2 corner, Vector2 size) {
        return Element(name, parent, {{0, 0}, {0, 0}, {0, 0}, size, corner});
    }

    Engine engine{testing_support::FixtureSettings()};
    UiModule* ui = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

// Calls `hit(a, b, c, wa, wb, wc)` for each triangle of the list over screen point `p`, in draw
// order, with p's weights on the three vertices.
template <class Hit>
void ForTrianglesAt(const UiDrawList& list, Vector2 p, Hit hit) {
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        const UiVertex& a = list.vertices[list.indices[i]];
        const UiVertex& b = list.vertices[list.indices[i + 1]];
        const UiVertex& c = list.vertices[list.indices[i + 2]];
        float d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
        if (std::fabs(d) < 1e-9f) continue;
        float wa = ((b.y - c.y) * (p.x - c.x) + (c.x - b.x) * (p.y - c.y)) / d;
        float wb = ((c.y - a.y) * (p.x - c.x) + (a.x - c.x) * (p.y - c.y)) / d;
        float wc = 1 - wa - wb;
        if (wa < -1e-5f || wb < -1e-5f || wc < -1e-5f) continue;
        hit(a, b, c, wa, wb, wc);
    }
}

// The largest alpha the draw list puts at a screen point (0 when nothing covers it).
inline float CoverageAt(const UiDrawList& list, Vector2 p) {
    float best = 0;
    auto alpha = [](const UiVertex& v) { return static_cast<float>(v.rgba >> 24) / 255.0f; };
    ForTrianglesAt(list, p, [&](const UiVertex& a, const UiVertex& b, const UiVertex& c, float wa, float wb, float wc) {
        best = std::max(best, wa * alpha(a) + wb * alpha(b) + wc * alpha(c));
    });
    return best;
}

// The colour of the last mostly opaque triangle drawn over a point (what the screen shows there),
// 0 for none.
inline uint32_t TopColourAt(const UiDrawList& list, Vector2 p) {
    uint32_t top = 0;
    ForTrianglesAt(list, p, [&](const UiVertex& a, const UiVertex&, const UiVertex&, float, float, float) {
        if ((a.rgba >> 24) > 127) top = a.rgba;
    });
    return top;
}

inline bool Covered(const UiDrawList& list, Vector2 p) { return CoverageAt(list, p) > 0.5f; }

}  // namespace ui_testing
