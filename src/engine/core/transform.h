#pragma once
// Local pose plus parent and children. World values are computed from the parent chain on request;
// hierarchies here are shallow, so no cache is kept.
#include "engine/core/component.h"
#include "engine/log/log.h"
#include "engine/math/math.h"

#include <string_view>
#include <vector>

namespace engine {

class Transform final : public Component {
public:
    Vector3 localPosition{0, 0, 0};
    Quaternion localRotation{1, 0, 0, 0};
    Vector3 localScale{1, 1, 1};

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // Direct child by name, or a path "A/B/C" of names below this transform.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;
    Transform& root();

    // Re-parents; with worldPositionStays the world pose is kept and the local one recomputed.
    // A parent that is this transform or below it would make a cycle: refused with an error naming
    // the caller's place.
    void SetParent(Transform* newParent, bool worldPositionStays = true, log::Where where = log::Where::current());

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Euler(e)); }
    Vector3 localEulerAngles() const { return EulerAngles(localRotation); }
    void SetLocalEulerAngles(const Vector3& e) { localRotation = Euler(e); }
    // World scale along the local axes (exact without skew).
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vector3 forward() const { return rotation() * vec3::forward; }
    Vector3 right() const { return rotation() * vec3::right; }
    Vector3 up() const { return rotation() * vec3::up; }
    void SetForward(const Vector3& f) { SetRotation(LookRotation(f)); }

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const { return engine::TransformPoint(localToWorldMatrix(), p); }
    Vector3 InverseTransformPoint(const Vector3& p) const {
        return engine::TransformPoint(worldToLocalMatrix(), p);
    }
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Inverse(rotation()) * d; }

    void Translate(const Vector3& delta) { SetPosition(position() + delta); }
    void Rotate(const Vector3& eulerDegrees) { localRotation = localRotation * Euler(eulerDegrees); }
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = vec3::up);

private:
    friend class GameObject;
    friend class Engine;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
