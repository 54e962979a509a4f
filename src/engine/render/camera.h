#pragma once
// A perspective camera looking along its object's forward (+z). Its aspect is the logical screen's,
// and screen points are logical screen pixels with the origin at the bottom-left, the same space as
// the pointer and the interface, so a health bar placed at WorldToScreenPoint sits on its enemy.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {

class Engine;

// A camera's world-to-screen mapping with its matrices taken once, for the many points a frame
// projects (health bars); it gives exactly what the camera's own methods give.
struct ScreenProjection {
    Matrix4 worldToCamera{1.0f};
    Matrix4 projection{1.0f};
    Vector2 screen{0, 0};

    Vector3 ToViewport(const Vector3& world) const;
    Vector3 ToScreen(const Vector3& world) const;
};

class Camera final : public Component {
public:
    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;  // world units
    float farClipPlane = 1000;
    Color backgroundColor{0.08f, 0.1f, 0.16f, 1};
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units, when orthographic
    // Moves only the drawn picture, in camera axes: a punch or shake for the eye that no
    // projection the game reads (bars, taps, the bot) takes part in.
    Vector3 drawOffset{0, 0, 0};

    float aspect() const;
    Matrix4 projectionMatrix() const;
    Matrix4 worldToCameraMatrix() const;

    // x, y in logical screen pixels (origin bottom-left); z is the distance in front of the camera
    // in world units, negative for points behind it (whose x and y are then mirrored).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // As WorldToScreenPoint with x, y in 0..1 across the screen.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    ScreenProjection Projection() const;
    // The world point at screen (x, y) and distance z in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;

    // The first enabled camera tagged "MainCamera", else the first enabled camera; null if none.
    // Without an engine named, the current engine's.
    static Camera* main();
    static Camera* main(Engine& engine);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
