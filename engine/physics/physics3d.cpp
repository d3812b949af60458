/*
 * Sphere overlap queries scan the registered colliders linearly, testing a cached world centre and
 * radius for each. The cache is refreshed lazily inside the query, when the transform's version
 * differs or the collider was marked dirty. Each collider holds its own index into the list, so
 * removing or marking one needs no search.
 */
#include "engine/physics/physics3d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

PhysicsSystem3D* PhysicsSystem3D::Find() {
    World* w = World::CurrentOrNull();
    return w ? w->FindSystem<PhysicsSystem3D>() : nullptr;
}

void PhysicsSystem3D::Add(SphereCollider* c) {
    if (c->system_) return;
    c->system_ = this;
    c->slot_ = entries_.size();
    // The entry starts dirty, so the placeholder version, centre and radius are replaced before a
    // query first tests it.
    entries_.push_back({c, c->transform(), 0, true, Vector3(0.0f), 0.0f});
}

void PhysicsSystem3D::Remove(SphereCollider* c) {
    const std::size_t i = c->slot_;
    c->system_ = nullptr;
    c->slot_ = SIZE_MAX;
    if (i >= entries_.size()) return;
    if (i != entries_.size() - 1) {
        // The last entry fills the gap and its collider learns the new index: removing slot 1 of 5
        // moves entry 4 to slot 1. This keeps the list dense but not in creation order.
        entries_[i] = entries_.back();
        entries_[i].collider->slot_ = i;
    }
    entries_.pop_back();
}

void PhysicsSystem3D::MarkDirty(SphereCollider* c) {
    if (c->slot_ < entries_.size()) entries_[c->slot_].dirty = true;
}

void PhysicsSystem3D::Overlap(Vector3 center, float radius, int layerMask, std::vector<SphereCollider*>& out) {
    out.clear();
    // Writing the test as !(radius >= 0) also turns away NaN. A zero radius passes and acts as a
    // point query.
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z) || !(radius >= 0)) return;
    const auto mask = static_cast<std::uint32_t>(layerMask);
    for (Entry& e : entries_) {
        const int layer = e.collider->gameObject()->layer;
        // Entries off the mask are skipped before the refresh, so they stay stale until a query
        // that includes their layer.
        if (layer < 0 || layer > 31 || !((mask >> layer) & 1u)) continue;
        const std::uint32_t v = e.transform->version();
        if (e.dirty || v != e.version) {
            e.dirty = false;
            e.version = v;
            e.centre = e.transform->TransformPoint(e.collider->center_);
            const Vector3 s = glm::abs(e.transform->lossyScale());
            // The largest absolute axis scale keeps the shape a sphere: radius 0.5 under scale (1,
            // -3, 2) becomes 1.5.
            e.radius = e.collider->radius_ * std::max(s.x, std::max(s.y, s.z));
        }
        const Vector3 d = e.centre - center;
        const float reach = e.radius + radius;
        if (glm::dot(d, d) <= reach * reach) out.push_back(e.collider);
    }
    // Removal shuffles the entries, so sorting by instance ID is what makes the result order
    // stable.
    std::sort(out.begin(), out.end(),
              [](const SphereCollider* a, const SphereCollider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
}

std::vector<SphereCollider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask) {
    std::vector<SphereCollider*> out;
    OverlapSphereNonAlloc(center, radius, out, layerMask);
    return out;
}

int Physics::OverlapSphereNonAlloc(Vector3 center, float radius, std::vector<SphereCollider*>& results,
                                   int layerMask) {
    results.clear();
    if (PhysicsSystem3D* sys = PhysicsSystem3D::Find()) sys->Overlap(center, radius, layerMask, results);
    return static_cast<int>(results.size());
}

}  // namespace engine
