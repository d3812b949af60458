#pragma once
// The 3D sphere overlap for pick-ups, over every shown and enabled SphereCollider.
#include <cstdint>
#include <vector>

#include "engine/core/system.h"
#include "engine/math/math.h"
#include "engine/physics/layer_mask.h"

namespace engine {

class SphereCollider;
class Transform;

class Physics {
public:
    // Colliders whose sphere overlaps the query sphere, on the mask, earliest made first.
    static std::vector<SphereCollider*> OverlapSphere(Vector3 center, float radius,
                                                      int layerMask = LayerMask::kAllLayers);
    // The same into the caller's vector (cleared first); returns the count.
    static int OverlapSphereNonAlloc(Vector3 center, float radius, std::vector<SphereCollider*>& results,
                                     int layerMask = LayerMask::kAllLayers);
};

// The registry behind Physics: world spheres cached until their transform moves.
class PhysicsSystem3D final : public System {
public:
    static PhysicsSystem3D* Find();
    std::size_t colliderCount() const { return entries_.size(); }
    void Overlap(Vector3 center, float radius, int layerMask, std::vector<SphereCollider*>& out);

private:
    friend class SphereCollider;
    struct Entry {
        SphereCollider* collider;
        Transform* transform;
        std::uint32_t version;
        bool dirty;
        Vector3 centre;
        float radius;
    };
    void Add(SphereCollider* c);
    void Remove(SphereCollider* c);
    void MarkDirty(SphereCollider* c);

    std::vector<Entry> entries_;
};

}  // namespace engine
