/*
 * Keeps the local pose and works out world values on demand, each cached behind its own bit in
 * stale_. Setters mark a whole subtree through Moved; rotation, scale and matrix are then refilled
 * from the parent's on the next read. Both halves depend on one invariant: below a transform with
 * all bits set, every transform has all bits set. World setters convert into the parent's space
 * and end in the local setters.
 */
#include "engine/core/transform.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"

#include <algorithm>
#include <cstring>

namespace engine {

// The first child with a matching name wins and there is no backtracking: with two children A,
// only the second holding B, "A/B" gives null. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->gameObject().name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    // Taken out first, so index counts among the other siblings: A moved to 1 in A, B, C gives B,
    // A, C.
    s.erase(std::find(s.begin(), s.end(), this));
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

namespace {
template <class T>
bool SameBits(const T& a, const T& b) {
    // Bytes are compared, not values: 0 and -0 count as a change, while setting the same NaN again
    // does not.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void Transform::SetLocalPosition(const Vector3& p) {
    if (SameBits(p, localPosition_)) return;
    localPosition_ = p;
    Moved();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    if (SameBits(q, localRotation_)) return;
    localRotation_ = q;
    Moved();
}

void Transform::SetLocalScale(const Vector3& s) {
    if (SameBits(s, localScale_)) return;
    localScale_ = s;
    Moved();
}

void Transform::Moved() {
    if (stale_ == kAllStale) return;  // so is everything below
    stale_ = kAllStale;
    ++version_;
    // Told before the children are marked, so world values below may still be the old ones at this
    // moment.
    if (listener_) listener_->PoseChanged(listenerTag_);
    for (Transform* c : children_) c->Moved();
}

// One rotation read is enough, since it climbs through each ancestor whose rotation is stale and
// clears a bit there.
void Transform::KeepParentFresh() const {
    // A value fresh here under a wholly stale parent would be missed by the parent's next Moved.
    if (parent_ && parent_->stale_ == kAllStale) parent_->rotation();
}

const WorldPose& Transform::pose() const {
    if (stale_ & kPoseStale) {
        KeepParentFresh();
        WorldPose p{localPosition_, localRotation_, localScale_};
        for (const Transform* up = parent_; up; up = up->parent_) {
            // Each step applies one ancestor's scale, rotation, then position: local x 1 under an
            // unrotated parent at x 10 with scale 2 gives 10 + 2 * 1 = 12.
            p.position = up->localPosition_ + up->localRotation_ * (up->localScale_ * p.position);
            p.rotation = up->localRotation_ * p.rotation;
            p.scale = up->localScale_ * p.scale;
        }
        pose_ = p;
        stale_ &= ~kPoseStale;
    }
    return pose_;
}

// Goes through the parent's matrix, so none of this transform's own stale bits is cleared.
Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

Quaternion Transform::rotation() const {
    if (stale_ & kRotationStale) {
        rotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
        stale_ &= ~kRotationStale;
    }
    return rotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(parent_ ? glm::normalize(Inverse(parent_->rotation()) * q) : q);
}

Vector3 Transform::lossyScale() const {
    if (stale_ & kScaleStale) {
        lossyScale_ = parent_ ? parent_->lossyScale() * localScale_ : localScale_;
        stale_ &= ~kScaleStale;
    }
    return lossyScale_;
}

const Matrix4& Transform::localToWorldMatrix() const {
    if (stale_ & kMatrixStale) {
        Matrix4 local = TRS(localPosition_, localRotation_, localScale_);
        matrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        stale_ &= ~kMatrixStale;
    }
    return matrix_;
}

const Matrix4& Transform::worldToLocalMatrix() const {
    if (stale_ & kInverseStale) {
        inverse_ = glm::inverse(localToWorldMatrix());
        stale_ &= ~kInverseStale;
    }
    return inverse_;
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 d = worldPoint - position();
    // The limit is on the squared length, so a target closer than 1e-6 leaves the rotation as it
    // was.
    if (SqrMagnitude(d) < 1e-12f) return;
    SetRotation(LookRotation(d, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays, log::Where where) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) {
        log::Error("SetParent: " + newParent->gameObject().name + " is " + gameObject().name +
                       " or below it; the parent stays " + (parent_ ? parent_->gameObject().name : "the scene root"),
                   where);
        return;
    }
    GameObject& go = gameObject();
    Engine* e = go.engine_;
    // Read before the move, while the old parent still decides the world values.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    e->ReparentTransform(*this, newParent);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent_ ? parent_->lossyScale() : vec3::one;
        // World scale 6 under a parent scale of 2 gives local 3; an axis where the parent's scale
        // is 0 gets 0 to avoid the division.
        SetLocalScale({ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0});
    }
}

}  // namespace engine
