#pragma once
// Position, rotation and scale, local to the parent, with the world values derived.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class Transform final : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion q);
    void SetLocalScale(Vector3 s);

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(math::Euler(degrees)); }
    Vector3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(math::Euler(degrees)); }

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

    Matrix4x4 localToWorldMatrix() const;
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    Transform* root();
    bool IsChildOf(const Transform* other) const;
    void SetAsLastSibling();
    void SetAsFirstSibling();
    std::size_t GetSiblingIndex() const;

    // Bumped whenever this transform or an ancestor moves; physics compares it to push poses.
    std::uint32_t version() const { return version_; }

private:
    friend class World;
    friend class GameObject;
    void Touch();
    void DetachFromParent();

    Vector3 localPosition_{0.0f};
    Quaternion localRotation_ = math::Identity();
    Vector3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint32_t version_ = 0;
    // World pose, kept until this transform or an ancestor moves (the version changes).
    mutable Vector3 worldPosition_{0.0f};
    mutable Quaternion worldRotation_ = math::Identity();
    mutable std::uint32_t positionVersion_ = 0;
    mutable std::uint32_t rotationVersion_ = 0;
    mutable bool positionCached_ = false;
    mutable bool rotationCached_ = false;
    // This transform and every ancestor only translate (no turn, unit scale).
    bool TranslatesOnly() const;
    mutable std::uint32_t plainVersion_ = 0;
    mutable bool plainCached_ = false;
    mutable bool plain_ = false;
};

}  // namespace engine
