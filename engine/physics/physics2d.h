#pragma once
// Queries and settings of the flat physics plane. Queries see transforms moved by code since
// the last step, skip disabled colliders, and take a layer mask (all layers by default).
#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/physics/layer_mask.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point{0.0f};   // where the path first touches the collider
    Vector2 normal{0.0f};  // the collider's surface normal there
    Vector2 centroid{0.0f};  // the cast circle's centre at that moment
    float distance = 0.0f;
    float fraction = 0.0f;  // distance / the cast's length (0 for an overlap)

    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
};

class Physics2D {
public:
    // Whether queries report trigger colliders (on by default).
    static bool queriesHitTriggers;

    // The layer matrix: two layers whose collision is ignored never touch. Changing it
    // re-filters the current world's colliders.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // The layers that collide with `layer`, as bits.
    static std::uint32_t GetLayerCollisionMask(int layer);
    // Every layer collides with every layer again, and triggers are hit by queries.
    static void ResetSettings();

    // Every collider overlapping the circle, lowest creation order first.
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask = LayerMask::kAllLayers);
    // The same into the caller's vector (cleared first); returns the count.
    static int OverlapCircleNonAlloc(Vector2 point, float radius, std::vector<Collider2D*>& results,
                                     int layerMask = LayerMask::kAllLayers);
    // One overlapping collider: the one whose surface is nearest the point, then the
    // earliest made; null when none.
    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = LayerMask::kAllLayers);

    // Colliders met by a circle moved along a path, nearest first (then earliest made). Those
    // overlapping at the start are hit at distance 0; a zero direction or distance is an overlap.
    static std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance, int layerMask = LayerMask::kAllLayers);
    static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   int layerMask = LayerMask::kAllLayers);
    // A ray; one starting inside a collider hits it at distance 0. A zero-length ray hits nothing.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance,
                                int layerMask = LayerMask::kAllLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask = LayerMask::kAllLayers);
};

}  // namespace engine
