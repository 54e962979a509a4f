#pragma once
// Local pose plus parent and children.
//
// The local pose is written only through setters, so a transform knows when its world values go
// stale: a change marks it and everything below it, and each world value (matrix, its inverse,
// rotation, scale, the physics pose) is computed again on its first read after that. A transform
// whose every value is already stale has stale children too (reading a value first brings the
// parent's up to date), so marking stops there, and a transform set many times between two reads
// costs one walk of its subtree. World values come out exactly as composing the parent chain on
// each read did.
//
// `version()` changes whenever the world pose may have changed; a `PoseListener` set on a
// transform hears the first change after each read of its pose (how the physics world learns
// which colliders moved without looking at all of them).
#include "engine/core/component.h"
#include "engine/core/world_pose.h"
#include "engine/log/log.h"
#include "engine/math/math.h"

#include <cstdint>

#include <string_view>
#include <vector>

namespace engine {

class Transform;

class PoseListener {
public:
    // The world pose of the transform this listener was set on with `tag` may have changed since
    // its `pose()` was last read. Must not change transforms.
    virtual void PoseChanged(uint32_t tag) = 0;

protected:
    ~PoseListener() = default;
};

class Transform final : public Component {
public:
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);

    // Position, rotation and scale of the world pose in one (the physics form; see world_pose.h).
    const WorldPose& pose() const;
    // Differs from an earlier reading when the world pose may have changed since.
    uint32_t version() const { return version_; }
    void SetListener(PoseListener* listener, uint32_t tag = 0) {
        listener_ = listener;
        listenerTag_ = tag;
    }
    PoseListener* listener() const { return listener_; }
    uint32_t listenerTag() const { return listenerTag_; }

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
    Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Euler(e)); }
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

    const Matrix4& localToWorldMatrix() const;
    const Matrix4& worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const { return engine::TransformPoint(localToWorldMatrix(), p); }
    Vector3 InverseTransformPoint(const Vector3& p) const {
        return engine::TransformPoint(worldToLocalMatrix(), p);
    }
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Inverse(rotation()) * d; }

    void Translate(const Vector3& delta) { SetPosition(position() + delta); }
    void Rotate(const Vector3& eulerDegrees) { SetLocalRotation(localRotation_ * Euler(eulerDegrees)); }
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = vec3::up);

private:
    friend class GameObject;
    friend class Engine;
    enum Stale : uint8_t {
        kPoseStale = 1,
        kMatrixStale = 2,
        kInverseStale = 4,
        kRotationStale = 8,
        kScaleStale = 16,
        kAllStale = 31,
    };
    // The world pose may have changed: marks this transform and what lies below it.
    void Moved();
    void KeepParentFresh() const;

    // What the physics pose reads first, together.
    Transform* parent_ = nullptr;
    mutable uint8_t stale_ = kAllStale;
    uint32_t version_ = 0;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    mutable WorldPose pose_;
    PoseListener* listener_ = nullptr;
    uint32_t listenerTag_ = 0;
    std::vector<Transform*> children_;
    mutable Quaternion rotation_{1, 0, 0, 0};
    mutable Vector3 lossyScale_{1, 1, 1};
    mutable Matrix4 matrix_{1};
    mutable Matrix4 inverse_{1};
};

}  // namespace engine
