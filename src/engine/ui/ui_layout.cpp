#include "engine/ui/ui_layout.h"

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/world_anchor.h"

#include <array>
#include <cstdint>

namespace engine::ui {

namespace {

template <class T>
T* Enabled(const GameObject& go) {
    T* c = go.GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

template <class T>
T* IfEnabled(T* c) {
    return c && c->enabled() ? c : nullptr;
}

bool HasCanvasAbove(const Transform& t) {
    for (Transform* p = t.parent(); p; p = p->parent())
        if (p->gameObject().GetComponent<Canvas>()) return true;
    return false;
}

// What the layout asks of one object, found in one pass over its components: the first of each
// kind, as GetComponent finds it. The walk meets every interface object each frame.
struct Parts {
    RectTransform* rect = nullptr;
    LayoutGroup* group = nullptr;
    Button* button = nullptr;
    RectMask* mask = nullptr;
    WorldAnchor* anchor = nullptr;
};

// Which parts a component is. Worked out once per registered class and kept in a small table
// (a class whose slot another took is worked out again): the walk meets the same few classes on
// every object of every frame, and six ancestry tests per component cost more than the placing.
enum Role : uint8_t { kRect = 1, kGroup = 2, kButton = 4, kMask = 8, kAnchor = 16, kGraphic = 32 };

uint8_t TestRoles(Component* c) {
    return (ComponentAs<RectTransform>(c) ? kRect : 0) | (ComponentAs<LayoutGroup>(c) ? kGroup : 0) |
           (ComponentAs<Button>(c) ? kButton : 0) | (ComponentAs<RectMask>(c) ? kMask : 0) |
           (ComponentAs<WorldAnchor>(c) ? kAnchor : 0) | (ComponentAs<Graphic>(c) ? kGraphic : 0);
}

uint8_t RolesOf(Component* c) {
    const TypeInfo* type = c->registeredType();
    if (!type) return TestRoles(c);  // a class registered nowhere: asked every time
    struct Known {
        const TypeInfo* type = nullptr;
        uint8_t roles = 0;
    };
    static std::array<Known, 64> known;
    Known& k = known[(reinterpret_cast<uintptr_t>(type) >> 4) % known.size()];
    if (k.type != type) k = {type, TestRoles(c)};
    return k.roles;
}

// An object's first component is its Transform, which is none of these (nor a graphic).
Parts PartsOf(const GameObject& go) {
    Parts p;
    const auto& all = go.components();
    for (size_t i = 1; i < all.size(); ++i) {
        Component* c = all[i].get();
        const uint8_t roles = RolesOf(c);
        if ((roles & kRect) && !p.rect) p.rect = static_cast<RectTransform*>(c);
        if ((roles & kGroup) && !p.group) p.group = static_cast<LayoutGroup*>(c);
        if ((roles & kButton) && !p.button) p.button = static_cast<Button*>(c);
        if ((roles & kMask) && !p.mask) p.mask = static_cast<RectMask*>(c);
        if ((roles & kAnchor) && !p.anchor) p.anchor = static_cast<WorldAnchor*>(c);
    }
    return p;
}

// The ordinary placement is written first because the anchored branch reuses its size. On false,
// `out` still holds that ordinary placement.
bool PlaceElement(const UiNode& parent, const Transform& child, const RectTransform* rect, const WorldAnchor* anchor,
                  const LayoutContext& ctx, UiNode& out) {
    out = ChildNode(parent, child, rect);
    if (!anchor || !ctx.project || !*ctx.project) return true;
    Vector3 p = (*ctx.project)(anchor->WorldPoint());
    if (p.z <= 0) return false;
    // The parent's scale and rotation still apply, but its translation is dropped because the
    // projected point is already in screen pixels. With a parent scale of 2, an anchoredPosition
    // of (0, 10) moves the element 20 pixels up from the projected point.
    Affine2 linear = parent.toScreen;
    linear.t = {0, 0};
    Vector2 offset = linear.ApplyVector(rect ? rect->anchoredPosition : Vector2{0, 0});
    Vector2 pivot = rect ? rect->pivot : Vector2{0.5f, 0.5f};
    out.toScreen = Affine2::Translate(Vector2{p.x, p.y} + offset) * linear * PivotPlacement(child, pivot, out.size, {0, 0});
    return true;
}

void Visit(GameObject& go, const Parts& parts, const UiNode& node, const UiClip& clip, const LayoutContext& ctx,
           std::vector<UiElement>& out) {
    if (auto* group = IfEnabled(parts.group)) group->Arrange();
    const auto& all = go.components();
    for (size_t i = 1; i < all.size(); ++i)
        if (RolesOf(all[i].get()) & kGraphic) {
            auto* g = static_cast<Graphic*>(all[i].get());
            if (g->enabled()) out.push_back({Ref<Graphic>(g), node, clip});
        }
    if (auto* button = IfEnabled(parts.button)) button->RefreshTint();
    UiClip inner = IfEnabled(parts.mask) ? clip.Intersect(node.ScreenBounds()) : clip;
    for (Transform* child : go.transform().children()) {
        GameObject& c = child->gameObject();
        if (!c.activeSelf()) continue;
        const Parts childParts = PartsOf(c);
        if (auto* group = IfEnabled(childParts.group)) group->FitSelf(node.size);
        UiNode childNode;
        if (PlaceElement(node, *child, childParts.rect, IfEnabled(childParts.anchor), ctx, childNode))
            Visit(c, childParts, childNode, inner, ctx, out);
    }
}

}  // namespace

UiNode CanvasNode(const Canvas* canvas, Vector2 screen) {
    float scale = canvas ? canvas->ScaleFactor(screen)
                         : Canvas::ScaleFor(Canvas::kDefaultReference, Canvas::kDefaultMatch, screen);
    // Dividing by the scale gives the size in canvas units: a 1080x1920 screen at scale 2 is a
    // 540x960 canvas.
    return {Affine2::Scale({scale, scale}), screen / scale};
}

bool ElementNode(const UiNode& parent, const Transform& child, const LayoutContext& ctx, UiNode& out) {
    const GameObject& go = child.gameObject();
    return PlaceElement(parent, child, go.GetComponent<RectTransform>(), Enabled<WorldAnchor>(go), ctx, out);
}

UiNode NodeOf(const Transform& t, const LayoutContext& ctx) {
    std::vector<const Transform*> chain;  // t first, its root last
    for (const Transform* p = &t; p; p = p->parent()) chain.push_back(p);
    // The topmost canvas is the root; without one, the topmost object stands in for it.
    size_t rootIndex = chain.size() - 1;
    // Searches from the topmost object down, so with nested canvases the outermost one wins, as in
    // LayOutCanvases.
    for (size_t i = chain.size(); i-- > 0;)
        if (chain[i]->gameObject().GetComponent<Canvas>()) {
            rootIndex = i;
            break;
        }
    UiNode node = CanvasNode(chain[rootIndex]->gameObject().GetComponent<Canvas>(), ctx.screen);
    // Goes from the object just below the root down to `t` at index 0. If `t` is the root itself,
    // the loop does not run and the canvas node is the answer.
    for (size_t i = rootIndex; i-- > 0;) {
        UiNode next;
        ElementNode(node, *chain[i], ctx, next);
        node = next;
    }
    return node;
}

void LayOutCanvases(Engine& engine, const LayoutContext& ctx, std::vector<UiElement>& out) {
    out.clear();
    for (Canvas* canvas : Canvas::Enabled(engine).InHierarchyOrder()) {
        if (HasCanvasAbove(canvas->transform())) continue;  // laid out with the canvas above it
        Visit(canvas->gameObject(), PartsOf(canvas->gameObject()), CanvasNode(canvas, ctx.screen), {}, ctx, out);
    }
}

}  // namespace engine::ui
