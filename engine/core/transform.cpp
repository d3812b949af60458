/*
 * Keeps a tree of local poses and derives world poses by walking up the parents. Each local setter
 * stores its value and calls Touch, which bumps the version of the whole subtree; position,
 * rotation and TranslatesOnly recompute only when that version differs from the one they cached
 * at. The world setters convert into the parent's space and then go through the local ones.
 * SetParent relinks the tree, then brings the object's scene and active state in line with the new
 * parent.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/world_internal.h"

namespace engine {

// Copies the pose only: the new transform has no parent, no children and empty caches, so whoever
// clones a tree must link the copies.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

// Descendants must be bumped too, since their world values depend on this one. A change to a local
// field or parent link that skips this leaves stale cached poses below it.
void Transform::Touch() {
    ++version_;
    for (Transform* c : children_) c->Touch();
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q;
    Touch();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
}

Matrix4x4 Transform::localToWorldMatrix() const {
    // Applied right to left: scale, rotate, translate. With scale 2, no turn and position (1,0,0),
    // the point (1,0,0) lands at (3,0,0).
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(Matrix4x4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    // The flag matters because both version numbers start at 0, so an empty cache would otherwise
    // pass for a current one.
    if (!positionCached_ || positionVersion_ != version_) {
        worldPosition_ = parent_->TransformPoint(localPosition_);
        positionVersion_ = version_;
        positionCached_ = true;
    }
    return worldPosition_;
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (!rotationCached_ || rotationVersion_ != version_) {
        worldRotation_ = parent_->rotation() * localRotation_;
        rotationVersion_ = version_;
        rotationCached_ = true;
    }
    return worldRotation_;
}

// Multiplies axis by axis and ignores rotation, so under a turned parent with uneven scale the
// result is only an approximation.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector3 local = localRotation_ * (localScale_ * p) + localPosition_;
    return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    // Ancestors are undone first, from the root down, then this transform's translation, rotation
    // and scale, the reverse of TransformPoint.
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    Vector3 s = localScale_;
    // A zero scale flattens its axis and cannot be undone, so that coordinate becomes 0 instead of
    // a division by zero.
    return Vector3(s.x != 0 ? unrotated.x / s.x : 0, s.y != 0 ? unrotated.y / s.y : 0,
                   s.z != 0 ? unrotated.z / s.z : 0);
}

bool Transform::TranslatesOnly() const {
    if (!plainCached_ || plainVersion_ != version_) {
        // The comparison is exact: a transform turned by a rounding error counts as turned and
        // takes the full path, which is slower but gives the right answer.
        plain_ = localRotation_ == math::Identity() && localScale_ == Vector3(1.0f) &&
                 (!parent_ || parent_->TranslatesOnly());
        plainVersion_ = version_;
        plainCached_ = true;
    }
    return plain_;
}

void Transform::SetPosition(Vector3 p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    // Units live under plain holders (pools, unit roots): skip the full inverse there.
    SetLocalPosition(parent_->TranslatesOnly() ? p - parent_->position() : parent_->InverseTransformPoint(p));
}

void Transform::SetRotation(Quaternion q) {
    if (!parent_ || parent_->TranslatesOnly()) {
        SetLocalRotation(q);
        return;
    }
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(glm::inverse(parent_->rotation()) * q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// Counts a transform as its own child, so the cycle check in SetParent also refuses a transform as
// its own parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Does not bump the version; SetParent calls Touch once the new link is in place.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    GameObject* go = gameObject();
    // Templates and live objects may not share a tree, so a mixed request is ignored.
    if (newParent && go && newParent->gameObject()->isTemplate() != go->isTemplate()) return;

    // Read before detaching, while the old parent still defines the world pose.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * worldRot : worldRot;
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1.0f);
        // A world scale of 6 under a parent scale of 2 gives a local 3. Where the parent's scale
        // is 0 no local value can match, so the world scale is stored as it is.
        localScale_ = Vector3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                              ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                              ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    }
    // Needed even when the local values were kept, because a new parent changes the world pose.
    // The fields above are written directly so the subtree is bumped once.
    Touch();
    if (!go) return;
    World* world = World::CurrentOrNull();
    if (!world || go->isTemplate()) return;
    // Objects follow their parent into its scene, and take on its shown state.
    Scene* target = newParent ? newParent->gameObject()->scene() : go->scene();
    if (newParent && target != go->scene()) detail::WorldAccess::MoveToScene(*world, go, target);
    // While a scene is built or a tree copied, no lifecycle calls may go out yet. An object
    // without a parent counts as having an active one.
    if (!detail::WorldAccess::LifecycleSuspended(*world)) {
        detail::Lifecycle::Propagate(go, newParent ? newParent->gameObject()->activeInHierarchy() : true);
    }
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
}

void Transform::SetAsFirstSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.insert(s.begin(), this);
}

// A transform without a parent has no sibling list and reports 0.
std::size_t Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace engine
