#pragma once
// My: the game's stateless helper library. Delays run on the tween module's game-time clock;
// random numbers come from the engine's generator (float ranges include both ends, integer
// ranges exclude the upper bound).
//
// Functions over interface elements are templates over the element type, so they need only:
//   ScoreLerp, TextScore      a `std::string text` member (TextScore: an engine::Object too)
//   SetAnchor                 `Vector2 anchoredPosition, anchorMin, anchorMax` members
//   SetPivot                  a `Vector2 pivot` member
// Number formatting is locale-independent (a point as decimal separator), always.
#include "engine/core/engine.h"
#include "engine/math/math.h"
#include "engine/tween/tween_manager.h"

#include <cstdint>

#include <array>
#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
class Collider;
class MeshRenderer;
}  // namespace engine

namespace Vornel {

enum class AnchorPresets : int {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottonCenter = 7,
    BottomRight = 8,
    BottomStretch = 9,  // leaves the anchors as they are
    VertStretchLeft = 10,
    VertStretchRight = 11,
    VertStretchCenter = 12,
    HorStretchTop = 13,
    HorStretchMiddle = 14,
    HorStretchBottom = 15,
    StretchAll = 16,
};

enum class PivotPresets : int {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

class My {
public:
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;
    using Quaternion = engine::Quaternion;
    using Color = engine::Color;
    using Transform = engine::Transform;
    using GameObject = engine::GameObject;

    // ================================================================ what the game calls

    // Calls onComplete once, `time` seconds of game time later (frozen while the time scale is 0).
    static engine::Tween Wait(float time, std::function<void()> onComplete = nullptr);
    // (level × add + start) × multy ^ level in single precision: every value that grows with a
    // level or a difficulty stage.
    static float Cost(float start, float add, float multy, int level);
    // Unit vector with z biased towards 0.
    static Vector3 RandomVector3();
    static Vector3 RandomVector3(float Power);
    static Vector3 RandomVector3(float XMin, float XMax, float YMin, float YMax, float ZMin, float ZMax);
    // The integer a counter's text starts with; 0 for a text that holds none.
    static int ParseInt(const std::string& text);
    // Moves the integer shown in `text` towards `count` by the fraction t (at least one unit per
    // call), writes it back and returns it.
    static std::string ScoreLerp(std::string& text, float count, float t);
    template <class TextWidget>
    static std::string ScoreLerp(TextWidget& text, float count, float t) {
        return ScoreLerp(text.text, count, t);
    }
    // "mm:ss", with msecs "mm:ss:cc", with hours "h:mm:ss"; without hours the minutes run past 59.
    static std::string TimeMinSec(float Timer, bool msecs = false, bool hours = false);
    // A new empty object under parent at local position and rotation zero.
    static Transform& Looker(const std::string& Name, Transform* parent);
    // Re-parents target under parent, then zeroes its local position and rotation.
    static void Parent(Transform& target, Transform& parent);
    // "_EffectAmount" 1 (grey) or 0 on every image at and below target, active objects only.
    static void GrayUI(GameObject& target, bool gray);

    // ================================================================ the rest, kept whole
    // Nothing in the game calls these today; they stay so the library is complete.

    // ---------------------------------------------------------------- timing, growth, randomness

    // True with probability Percentage.
    static bool Rand(float Percentage);
    static float Ran(float min, float max);
    static float Ran(float max);
    static int Ran(int min, int max);
    static int Ran(int max);
    static Vector2 RandomVector2();
    static Vector2 RandomVector2(float Power);
    static Vector2 RandomVector2(float XMin, float XMax, float YMin, float YMax);
    // Counters that wrap: past `clamp` back to 0, below 0 back to `clamp`.
    static int PlusClamp(int target, int clamp) { return target < clamp ? target + 1 : 0; }
    static float PlusClamp(float target, float clamp) { return target >= clamp ? 0.0f : target + 1.0f; }
    static int MinusClamp(int target, int clamp) { return target <= 0 ? clamp : target - 1; }
    static float MinusClamp(float target, float clamp) { return target <= 0 ? clamp : target - 1.0f; }
    // 1, 1, 2, 3, 5, ...; 1 for n <= 2. Past the int range it wraps instead of overflowing.
    static int FibonacciNumber(int n);
    static float Ease(float percent, engine::Ease ease) { return engine::Evaluate(ease, percent); }
    template <class T>
    static void Log(const T&) {}
    // One frame's step of a value from Start towards End, arriving in about TimeTo seconds; with
    // Smooth it slows near both ends. A Target outside the segment restarts just past Start.
    static float Interpolate(float Target, float Start, float End, float TimeTo, bool Smooth);
    static float Interpolate(float Target, float Start, float End, float TimeTo, bool Smooth, float& Percent);
    static Vector2 Interpolate(Vector2 Target, Vector2 Start, Vector2 End, float TimeTo, bool Smooth);
    static Vector3 Interpolate(Vector3 Target, Vector3 Start, Vector3 End, float TimeTo, bool Smooth);
    static Quaternion Interpolate(Quaternion Target, Quaternion Start, Quaternion End, float TimeTo, bool Smooth);

    // ---------------------------------------------------------------- numbers and text

    // Counts the text's integer to NewValue over `time` seconds, replacing its running tweens.
    template <class TextWidget>
    static engine::Tween TextScore(TextWidget& Target, int NewValue, float time) {
        engine::Ref<TextWidget> ref(&Target);
        return CountTween(Target, ParseInt(Target.text), NewValue, time, [ref](const std::string& s) {
            if (TextWidget* t = ref.Get()) t->text = s;
        });
    }
    // Short form with a suffix: 989, 0.9k, 12.3k, 125k, 2.5M, ... up to "bz".
    static std::string ScoreShow(double Score);
    static std::string ScoreShow(float Score) { return ScoreShow(static_cast<double>(Score)); }
    static std::string ScoreShow(int Score) { return ScoreShow(static_cast<double>(Score)); }
    static int Summ(std::span<const int> values);
    static float Summ(std::span<const float> values);
    // Index of the first smallest / largest element; -1 for an empty list.
    static int Minimal(std::span<const int> values);
    static int Minimal(std::span<const float> values);
    static int Smallest(std::span<const int> values) { return Minimal(values); }
    static int Smallest(std::span<const float> values) { return Minimal(values); }
    static int Maximal(std::span<const int> values);
    static int Maximal(std::span<const float> values);
    static int Biggest(std::span<const int> values) { return Maximal(values); }
    static int Biggest(std::span<const float> values) { return Maximal(values); }

    // ---------------------------------------------------------------- searching and ordering

    // The element nearest to Target; the first of equally near ones. Null for an empty list.
    // Elements and target may be game objects, transforms or components.
    template <class T, class U>
    static T* Closest(const U& Target, const std::vector<T*>& List, int& index) {
        return Pick(PositionOf(Target), List, index, true);
    }
    template <class T, class U>
    static T* Closest(const U& Target, const std::vector<T*>& List) {
        int index;
        return Closest(Target, List, index);
    }
    template <class T, class U>
    static T* Closest(const std::vector<T*>& List, const U& Target, int& index) {
        return Closest(Target, List, index);
    }
    template <class T, class U>
    static T* Closest(const std::vector<T*>& List, const U& Target) {
        return Closest(Target, List);
    }
    // The element farthest from Target; the first one when all are at distance 0.
    template <class T, class U>
    static T* Farest(const U& Target, const std::vector<T*>& List, int& index) {
        return Pick(PositionOf(Target), List, index, false);
    }
    template <class T, class U>
    static T* Farest(const U& Target, const std::vector<T*>& List) {
        int index;
        return Farest(Target, List, index);
    }
    // Fisher-Yates from the end, in place.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        ShuffleRange(std::span<T>(list));
        return list;
    }
    template <class T, size_t N>
    static std::array<T, N>& Shuffle(std::array<T, N>& list) {
        ShuffleRange(std::span<T>(list));
        return list;
    }
    // Distance with both heights set to 0.
    static float DistanceXZ(const Vector3& a, const Vector3& b);
    static float DistanceXZ(const Transform& a, const Vector3& b);
    static float DistanceXZ(const Transform& a, const Transform& b);
    // The object's layer (0-31) is in the mask.
    static bool IsLayer(const GameObject& obj, int mask);

    // ---------------------------------------------------------------- scene objects and interface

    template <class T>
    static std::vector<T*>& SetActive(std::vector<T*>& list, bool active) {
        for (T* e : list)
            if (e) GameObjectOf(*e).SetActive(active);
        return list;
    }
    // Sets the local scale to one; `status` is not used.
    static Transform& SetVisibleByScale(Transform& Target, bool status);
    static void SetLayerRecursively(GameObject& obj, int newLayer);
    // Breadth first, Parent itself first; inactive objects included.
    static Transform* FindChildByName(Transform& Parent, std::string_view Name);
    static Transform* FindChildByTag(Transform& Parent, std::string_view Tag);
    // Every descendant (not obj itself), depth first, parents before children.
    static std::vector<Transform*> FindChildrenByName(Transform& obj, std::string_view name);
    static std::vector<Transform*> FindChildrenByTag(Transform& obj, std::string_view tag);
    // An active scene object by name.
    static GameObject* FindGameobject(const std::string& name);
    // Turns Object towards the target by the factor Δt × SmoothSpeed.
    static Transform& LookAtSmooth(Transform& Object, const Transform& Target, float SmoothSpeed);
    static Transform& LookAtSmooth(Transform& Object, const Vector3& Point, float SmoothSpeed);

    // Anchors and pivots of the presets; false where the preset leaves them unchanged.
    static bool AnchorsOf(AnchorPresets allign, Vector2& min, Vector2& max);
    static bool PivotOf(PivotPresets preset, Vector2& pivot);
    template <class Rect>
    static void SetAnchor(Rect& source, AnchorPresets allign, int offsetX = 0, int offsetY = 0) {
        source.anchoredPosition = Vector2(static_cast<float>(offsetX), static_cast<float>(offsetY));
        Vector2 min, max;
        if (AnchorsOf(allign, min, max)) {
            source.anchorMin = min;
            source.anchorMax = max;
        }
    }
    template <class Rect>
    static void SetPivot(Rect& source, PivotPresets preset) {
        Vector2 p;
        if (PivotOf(preset, p)) source.pivot = p;
    }

    // Tweens the alpha of every image and text at and below target (active objects) to 0 over
    // `time` seconds of game time. Each tween targets its graphic, so it ends with it.
    static void Fade(GameObject& target, float time);
    // The primary pointer lies over an element that takes pointer hits; false without an
    // interface module.
    static bool PointerOverUI();

    // Grid slot: a row along x, then rows along z, then layers up along y.
    static Vector3 RowColumn(int index, int rows, int columns, const Vector3& offset);
    // Flies obj along an arc to the target's current position (followed while it moves) or to a
    // fixed point. Stops obj's other tweens first. onComplete runs before the last placement.
    static engine::Tween ParaMove(Transform& obj, const Transform& target, float time,
                                  std::function<void()> onComplete, float width, float height, float depth,
                                  engine::Ease ease = engine::kDefaultEase);
    static engine::Tween ParaMove(Transform& obj, const Vector3& point, float time, std::function<void()> onComplete,
                                  float width, float height, float depth, engine::Ease ease = engine::kDefaultEase);
    // With `rect` the flight starts where the main camera sees the end point taken as a screen
    // point, two thirds of the way from the camera to obj (a world object flying to a counter).
    static engine::Tween ParaMove(Transform& obj, const Transform& target, float time,
                                  std::function<void()> onComplete, float width, float height, float depth,
                                  bool rect, engine::Ease ease = engine::kDefaultEase);
    static engine::Tween ParaMove(Transform& obj, const Vector3& point, float time, std::function<void()> onComplete,
                                  float width, float height, float depth, bool rect,
                                  engine::Ease ease = engine::kDefaultEase);
    // The same in obj's parent's frame, to a fixed local point.
    static engine::Tween ParaMoveLocal(Transform& obj, const Vector3& point, float time,
                                       std::function<void()> onComplete, float width, float height, float depth,
                                       engine::Ease ease = engine::kDefaultEase);
    // The arc: the straight path (t clamped) plus a bulge of (width, height, depth) at t = 0.5.
    static Vector3 Parabola(const Vector3& start, const Vector3& end, float width, float height, float depth, float t);

    // ---------------------------------------------------------------- camera, physics, ground

    // The target's rendered bounds meet the camera's view volume (null camera: the main one; no
    // camera at all: false). Bounds: its own mesh renderer's, else the box around its position and
    // every mesh renderer below it.
    static bool IsVisible(const GameObject& target, const engine::Camera* cam = nullptr);
    // The first object the physics world hits along the ray from the camera (main, or Cam) through
    // the pointer (or ScreenPoint, logical screen pixels). `point` gets the hit point, or
    // (-1000, -1000, -1000) when nothing is hit, there is no camera or no physics world.
    static GameObject* RayCast();
    static GameObject* RayCast(const engine::Camera& Cam);
    static GameObject* RayCast(Vector2 ScreenPoint);
    static GameObject* RayCast(Vector3& point);
    static GameObject* RayCast(Vector2 ScreenPoint, Vector3& point);
    static constexpr Vector3 kNoHit{-1000, -1000, -1000};
    // The engine has no rigid bodies: its physics bodies are the colliders (character controllers
    // included), so these are returned. Both walk inactive objects too, parents before children.
    static std::vector<engine::Collider*> GetRigidBodyRecursively(GameObject& obj);
    static std::vector<engine::MeshRenderer*> GetMeshRendererRecursively(GameObject& obj);
    // Casts from Range above the object to Range below it against TerrainMask's layers. On a hit:
    // SetAngles stands the object on the surface keeping its heading, SetHeight drops it onto the
    // hit point. On no hit its height becomes NormalHeight, whatever SetHeight says.
    static Transform& PlaceOnLevel(Transform& transform, uint32_t TerrainMask, float Range, float NormalHeight,
                                   bool SetHeight, bool SetAngles);

    // ---------------------------------------------------------------- colours

    // All four channels scaled so the largest of red, green and blue is 1. Black is returned as is.
    static Color MaxColor(const Color& color);
    // Red at 0, yellow at percent ^ power = 0.5, green at 1.
    static Color GreenRed(float percent, float power);
    // The target colour at percent 0, the start colour at 1.
    static Color ColorLerp(const Color& startColor, const Color& targetColor, float percent, engine::Ease ease);

private:
    static GameObject* RayCast(const engine::Camera* cam, Vector2 screenPoint, Vector3& point);
    static engine::Tween CountTween(const engine::Object& target, int from, int to, float time,
                                    std::function<void(const std::string&)> write);
    static int RandomIndex(int n);

    static GameObject& GameObjectOf(GameObject& g) { return g; }
    static GameObject& GameObjectOf(const engine::Component& c) { return c.gameObject(); }
    static Vector3 PositionOf(const Vector3& p) { return p; }
    static Vector3 PositionOf(const GameObject& g) { return g.transform().position(); }
    static Vector3 PositionOf(const engine::Component& c) { return c.transform().position(); }
    template <class T>
    static Vector3 PositionOf(const T* p) {
        return PositionOf(*p);
    }

    template <class T>
    static T* Pick(const Vector3& target, const std::vector<T*>& list, int& index, bool nearest) {
        index = -1;
        T* best = nullptr;
        float bestDistance = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) continue;
            float d = engine::Distance(target, PositionOf(*list[i]));
            // Only a strictly better distance replaces the first element, so the first of equals wins.
            if (!best || (nearest ? d < bestDistance : d > bestDistance)) {
                best = list[i];
                bestDistance = d;
                index = static_cast<int>(i);
            }
        }
        return best;
    }

    template <class T>
    static void ShuffleRange(std::span<T> items) {
        for (size_t n = items.size(); n >= 2; --n) {
            size_t j = static_cast<size_t>(RandomIndex(static_cast<int>(n)));
            std::swap(items[j], items[n - 1]);
        }
    }
};

}  // namespace Vornel
