/*
 * Maps points between world, viewport and logical screen space, and keeps each engine's list of
 * enabled cameras. Projection takes both matrices and the screen size once; the single-point
 * methods go through the same struct, so both ways agree. ScreenToWorldPoint works backwards from
 * the field of view or orthographic size instead of inverting a matrix. main searches the list
 * that OnEnable and OnDisable maintain.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/register.h"
#include "engine/platform/screen.h"

#include <algorithm>
#include <vector>

namespace engine {

SG_TYPE(Camera, Component) {
    SG_FIELD(fieldOfView);
    SG_FIELD(nearClipPlane);
    SG_FIELD(farClipPlane);
    SG_FIELD(backgroundColor);
    SG_FIELD(orthographic);
    SG_FIELD(orthographicSize);
}

namespace {
// An engine's enabled cameras in the order they were enabled; main() is asked every frame by many
// widgets.
struct EnabledCameras {
    std::vector<Ref<Camera>> list;
};
std::vector<Ref<Camera>>& Enabled(Engine& engine) { return engine.Owned<EnabledCameras>().list; }
}  // namespace

float Camera::aspect() const {
    return Screen::aspect();
}

Matrix4 Camera::projectionMatrix() const {
    if (orthographic) {
        // The size is half the height: 5 on a 1080x1920 screen gives h = 5 and w = 5 * 0.5625 =
        // 2.8125.
        float h = orthographicSize, w = orthographicSize * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    return ViewMatrix(t.position(), t.rotation());
}

Vector3 ScreenProjection::ToViewport(const Vector3& world) const {
    Vector3 view = TransformPoint(worldToCamera, world);
    Vector4 clip = projection * Vector4(view, 1.0f);
    // w is the view depth; a point on the camera plane has no projection, keep it finite.
    float w = std::fabs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    // x / w and y / w run from -1 to 1 across the view and become 0 to 1. z stays the view depth,
    // the form ScreenToWorldPoint takes back.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 ScreenProjection::ToScreen(const Vector3& world) const {
    Vector3 v = ToViewport(world);
    return {v.x * screen.x, v.y * screen.y, v.z};
}

ScreenProjection Camera::Projection() const {
    return {worldToCameraMatrix(), projectionMatrix(),
            {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    return Projection().ToViewport(world);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return Projection().ToScreen(world);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    // Back through the projection: the view-space point at depth z under that screen point.
    float ndcX = screen.x / static_cast<float>(Screen::width()) * 2 - 1;
    float ndcY = screen.y / static_cast<float>(Screen::height()) * 2 - 1;
    if (orthographic) {
        Vector3 view{ndcX * orthographicSize * aspect(), ndcY * orthographicSize, screen.z};
        return transform().TransformPoint(view);
    }
    // Half the view's height at depth z is tan(fov / 2) * z: for 60 degrees at depth 10 about
    // 0.577 * 10 = 5.77, so the screen's top edge lies 5.77 above the axis.
    float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    Vector3 view{ndcX * tanHalf * aspect() * screen.z, ndcY * tanHalf * screen.z, screen.z};
    return transform().TransformPoint(view);
}

Camera* Camera::main() {
    return Engine::Exists() ? main(Engine::Get()) : nullptr;
}

// A tagged camera wins wherever it stands in the list, so the first untagged one is only
// remembered until the search ends.
Camera* Camera::main(Engine& engine) {
    Camera* first = nullptr;
    for (const Ref<Camera>& r : Enabled(engine)) {
        Camera* c = r.Get();
        if (!c) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::OnEnable() {
    Enabled(gameObject().engine()).push_back(this);
}

void Camera::OnDisable() {
    auto& list = Enabled(gameObject().engine());
    // References that no longer resolve are swept out along with this camera's own entry.
    std::erase_if(list, [this](const Ref<Camera>& r) { return r.Id() == Id() || !r; });
}

}  // namespace engine
