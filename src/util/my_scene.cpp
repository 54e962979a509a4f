// My: distances, layers, scene-tree helpers, interface presets, grid slots and arc flights.
#include "util/my.h"

#include "engine/render/camera.h"

#include <deque>

namespace Vornel {

using engine::Engine;

// Both points are flattened to y = 0 first, so height never counts: (3, 10, 4) lies 5 from the
// origin. The Transform overloads below feed world positions into this one.
float My::DistanceXZ(const Vector3& a, const Vector3& b) {
    return engine::Distance(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z));
}
float My::DistanceXZ(const Transform& a, const Vector3& b) { return DistanceXZ(a.position(), b); }
float My::DistanceXZ(const Transform& a, const Transform& b) { return DistanceXZ(a.position(), b.position()); }

bool My::IsLayer(const GameObject& obj, int mask) {
    // Shifting a 32-bit value by a negative amount or by 32 and more is undefined, so a layer
    // outside 0..31 is answered here as not in the mask. With mask 5, layer 2 gives 5 >> 2 = 1, a
    // match; layer 1 gives 2, whose lowest bit is 0.
    if (obj.layer < 0 || obj.layer > 31) return false;
    return (static_cast<uint32_t>(mask) >> obj.layer) & 1u;
}

// Makes a new object on each call, without looking for one of the same name, and places it at the
// parent's origin, unrotated.
My::Transform& My::Looker(const std::string& Name, Transform* parent) {
    Transform& t = Engine::Get().CreateGameObject(Name, parent)->transform();
    t.SetLocalPosition(engine::vec3::zero);
    t.SetLocalRotation(engine::Identity());
    return t;
}

void My::Parent(Transform& target, Transform& parent) {
    // The parent is set first because the two local values below count from whichever parent the
    // transform has at that moment. Local scale is not written here.
    target.SetParent(&parent);
    target.SetLocalPosition(engine::vec3::zero);
    target.SetLocalRotation(engine::Identity());
}

My::Transform& My::SetVisibleByScale(Transform& Target, bool /*status*/) {
    Target.SetLocalScale(engine::vec3::one);
    return Target;
}

void My::SetLayerRecursively(GameObject& obj, int newLayer) {
    // The whole subtree takes the new layer, whatever layer a child had before.
    obj.layer = newLayer;
    for (Transform* c : obj.transform().children()) SetLayerRecursively(c->gameObject(), newLayer);
}

namespace {

// Searches level by level through a queue, so of several matches the one nearest the root wins.
// The root is tested too and can be the result; null means that nothing matched.
template <class Match>
My::Transform* BreadthFirst(My::Transform& root, Match match) {
    std::deque<My::Transform*> queue{&root};
    while (!queue.empty()) {
        My::Transform* t = queue.front();
        queue.pop_front();
        if (match(t->gameObject())) return t;
        for (My::Transform* c : t->children()) queue.push_back(c);
    }
    return nullptr;
}

// Appends matches in tree order, a parent before its own children, and goes on searching below a
// match. The starting node itself is not tested, unlike in BreadthFirst.
template <class Match>
void DepthFirst(My::Transform& node, Match match, std::vector<My::Transform*>& out) {
    for (My::Transform* c : node.children()) {
        if (match(c->gameObject())) out.push_back(c);
        DepthFirst(*c, match, out);
    }
}

}  // namespace

// Returns Parent itself when its own name matches, since the search starts there. Names are
// compared whole and with case.
My::Transform* My::FindChildByName(Transform& Parent, std::string_view Name) {
    return BreadthFirst(Parent, [&](const GameObject& g) { return g.name == Name; });
}

My::Transform* My::FindChildByTag(Transform& Parent, std::string_view Tag) {
    return BreadthFirst(Parent, [&](const GameObject& g) { return g.tag == Tag; });
}

// Never contains obj itself, and is empty when nothing below it matches.
std::vector<My::Transform*> My::FindChildrenByName(Transform& obj, std::string_view name) {
    std::vector<Transform*> out;
    DepthFirst(obj, [&](const GameObject& g) { return g.name == name; }, out);
    return out;
}

std::vector<My::Transform*> My::FindChildrenByTag(Transform& obj, std::string_view tag) {
    std::vector<Transform*> out;
    DepthFirst(obj, [&](const GameObject& g) { return g.tag == tag; }, out);
    return out;
}

My::GameObject* My::FindGameobject(const std::string& name) { return Engine::Get().Find(name); }

My::Transform& My::LookAtSmooth(Transform& Object, const Transform& Target, float SmoothSpeed) {
    return LookAtSmooth(Object, Target.position(), SmoothSpeed);
}

My::Transform& My::LookAtSmooth(Transform& Object, const Vector3& Point, float SmoothSpeed) {
    Quaternion facing = engine::LookRotation(Point - Object.position());
    // Turns by a fraction of the angle still left, not by a fixed step: at a deltaTime of 0.02 and
    // a SmoothSpeed of 5 a call blends by 0.1. It therefore has to be called every frame to keep
    // turning, and slows down as it nears the facing.
    Object.SetRotation(engine::Nlerp(Object.rotation(), facing, engine::GetTime().deltaTime * SmoothSpeed));
    return Object;
}

// Looks the preset up by its enum value, so the table rows must stay in the enum's order. On
// false, min and max are left as the caller had them.
bool My::AnchorsOf(AnchorPresets allign, Vector2& min, Vector2& max) {
    struct Anchors {
        Vector2 min, max;
    };
    // Where min and max agree on an axis the anchor is a point on it; where they differ the
    // rectangle stretches along it. The BottomStretch row only holds its place, so that the rows
    // after it keep their index.
    static constexpr Anchors kTable[] = {
        {{0, 1}, {0, 1}},     {{0.5f, 1}, {0.5f, 1}}, {{1, 1}, {1, 1}},         // top
        {{0, 0.5f}, {0, 0.5f}}, {{0.5f, 0.5f}, {0.5f, 0.5f}}, {{1, 0.5f}, {1, 0.5f}},  // middle
        {{0, 0}, {0, 0}},     {{0.5f, 0}, {0.5f, 0}}, {{1, 0}, {1, 0}},         // bottom
        {{0, 0}, {0, 0}},  // BottomStretch: unchanged, never read
        {{0, 0}, {0, 1}},     {{1, 0}, {1, 1}},       {{0.5f, 0}, {0.5f, 1}},   // vertical stretch
        {{0, 1}, {1, 1}},     {{0, 0.5f}, {1, 0.5f}}, {{0, 0}, {1, 0}},         // horizontal stretch
        {{0, 0}, {1, 1}},
    };
    int i = static_cast<int>(allign);
    if (i < 0 || i >= static_cast<int>(std::size(kTable)) || allign == AnchorPresets::BottomStretch) return false;
    min = kTable[i].min;
    max = kTable[i].max;
    return true;
}

// Same scheme as AnchorsOf: rows in enum order, and pivot is untouched when the result is false.
bool My::PivotOf(PivotPresets preset, Vector2& pivot) {
    static constexpr Vector2 kTable[] = {{0, 1}, {0.5f, 1}, {1, 1}, {0, 0.5f}, {0.5f, 0.5f},
                                         {1, 0.5f}, {0, 0}, {0.5f, 0}, {1, 0}};
    int i = static_cast<int>(preset);
    if (i < 0 || i >= static_cast<int>(std::size(kTable))) return false;
    pivot = kTable[i];
    return true;
}

My::Vector3 My::RowColumn(int index, int rows, int columns, const Vector3& offset) {
    // Fewer than one row or column has no slot layout; treat it as one rather than divide by 0.
    rows = std::max(rows, 1);
    columns = std::max(columns, 1);
    // Slots fill along x first, then z, then a new layer in y. With 3 rows, 2 columns and offset
    // (2, 0.5, 3), index 10 has x step 10 % 3 = 1, y step 10 / 6 = 1 and z step (10 / 3) % 2 = 1,
    // so it lands at (2, 0.5, 3).
    return {offset.x * static_cast<float>(index % rows), offset.y * static_cast<float>(index / (rows * columns)),
            offset.z * static_cast<float>((index / rows) % columns)};
}

My::Vector3 My::Parabola(const Vector3& start, const Vector3& end, float width, float height, float depth, float t) {
    // The bulge is 0 at both ends and 1 at t = 0.5, so width, height and depth are the offsets at
    // mid-flight. At t = 1.1 it is 4 * 1.1 * -0.1 = -0.44, while the straight part stays clamped
    // at end.
    float bulge = 4.0f * t * (1.0f - t);  // unclamped: an overshooting ease swings past the arc
    return start + (end - start) * engine::Clamp01(t) + Vector3(width, height, depth) * bulge;
}

namespace {

// Where the main camera sees `end` taken as a screen point, two thirds of the way to obj.
My::Vector3 RectStart(const My::Transform& obj, const My::Vector3& end) {
    const engine::Camera* cam = engine::Camera::main();
    // Without a main camera there is nothing to project with, so the flight starts where obj
    // stands.
    if (!cam) return obj.position();
    float depth = engine::Distance(cam->transform().position(), obj.position()) * (2.0f / 3.0f);
    return cam->ScreenToWorldPoint({end.x, end.y, depth});
}

// Picks both the start point and the space that is written: Rect differs from Position only in its
// start, and both write world positions.
enum class From { Position, LocalPosition, Rect };

engine::Tween Fly(My::Transform& obj, From from, std::function<My::Vector3()> end, float time,
                  std::function<void()> onComplete, float width, float height, float depth, engine::Ease ease) {
    auto& tweens = engine::Tweens();
    // One flight per object: SetTarget(&obj) below tags the tween, which lets the next call find
    // and stop it here before it reads its own start.
    tweens.Kill(&obj);
    // The tween can outlive obj, so each step goes through this handle and does nothing once obj
    // is gone.
    engine::Ref<My::Transform> ref(&obj);
    const bool local = from == From::LocalPosition;
    // The start is read once, while end() is asked again at every step, so only the far end of the
    // arc can move. This must run before end is moved into the lambda below.
    const My::Vector3 start = local ? obj.localPosition() : from == From::Rect ? RectStart(obj, end()) : obj.position();
    auto place = [ref, local, start, end = std::move(end), width, height, depth](float k) {
        My::Transform* t = ref.Get();
        if (!t) return;
        My::Vector3 p = My::Parabola(start, end(), width, height, depth, k);
        if (local)
            t->SetLocalPosition(p);
        else
            t->SetPosition(p);
    };
    // The callback runs before the final place(1), so a position it gives obj is overwritten by
    // the end point, taken afresh at that moment.
    return tweens.Value(0, 1, time, place).SetEase(ease).SetTarget(&obj).OnComplete(
        [place, onComplete = std::move(onComplete)] {
            if (onComplete) onComplete();
            place(1);  // onComplete may have destroyed obj; place checks
        });
}

}  // namespace

engine::Tween My::ParaMove(Transform& obj, const Transform& target, float time, std::function<void()> onComplete,
                           float width, float height, float depth, engine::Ease ease) {
    return ParaMove(obj, target, time, std::move(onComplete), width, height, depth, false, ease);
}

engine::Tween My::ParaMove(Transform& obj, const Vector3& point, float time, std::function<void()> onComplete,
                           float width, float height, float depth, engine::Ease ease) {
    return ParaMove(obj, point, time, std::move(onComplete), width, height, depth, false, ease);
}

engine::Tween My::ParaMove(Transform& obj, const Transform& target, float time, std::function<void()> onComplete,
                           float width, float height, float depth, bool rect, engine::Ease ease) {
    // Follow the target while it lives; keep its last position once it is gone.
    engine::Ref<const Transform> ref(&target);
    // Shared because the lambda is copied into both the step and the completion handler; every
    // copy then sees the same last known position.
    auto last = std::make_shared<Vector3>(target.position());
    auto end = [ref, last] {
        if (const Transform* t = ref.Get()) *last = t->position();
        return *last;
    };
    return Fly(obj, rect ? From::Rect : From::Position, end, time, std::move(onComplete), width, height, depth, ease);
}

engine::Tween My::ParaMove(Transform& obj, const Vector3& point, float time, std::function<void()> onComplete,
                           float width, float height, float depth, bool rect, engine::Ease ease) {
    return Fly(obj, rect ? From::Rect : From::Position, [point] { return point; }, time, std::move(onComplete), width,
               height, depth, ease);
}

// The point is in the space of obj's parent, and the start is obj's local position, so the arc
// moves along with the parent.
engine::Tween My::ParaMoveLocal(Transform& obj, const Vector3& point, float time, std::function<void()> onComplete,
                                float width, float height, float depth, engine::Ease ease) {
    return Fly(obj, From::LocalPosition, [point] { return point; }, time, std::move(onComplete), width, height, depth, ease);
}

}  // namespace Vornel
