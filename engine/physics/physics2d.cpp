/*
 * Answers circle overlap, circle cast and ray queries against the circle fixtures of the physics
 * world. Each search calls PushTransforms before it touches the Box2D tree, collects candidates by
 * bounding box through Gather, and then does the exact geometry here. Results are ordered with the
 * instance id as the last tie-break, so they do not depend on the order in which the tree reports
 * fixtures. Candidates go into one shared scratch list, which the next query empties.
 */
#include "engine/physics/physics2d.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system2d_internal.h"

namespace engine {

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }

namespace {

struct Found {
    Collider2D* collider;
    b2Vec2 centre;
    float radius;
    float gap;  // from the query point to the collider's surface (negative inside)
    std::uint64_t id;
};

// Broad phase by box, then the exact circle test; only live colliders on the mask.
class Gather final : public b2QueryCallback {
public:
    // With exact set, a candidate must truly overlap the circle at point. Sweep passes false,
    // because its point is only the start of the path and colliders further along must be kept.
    Gather(std::vector<Found>& out, b2Vec2 point, std::uint32_t mask, float reach, bool exact)
        : out_(out), point_(point), mask_(mask), reach_(reach), exact_(exact) {}

    bool ReportFixture(b2Fixture* f) override {
        // categoryBits holds a layer number here, not a bit flag: a fixture on layer 4 passes when
        // bit 4 of the mask is set.
        if (!((mask_ >> f->GetFilterData().categoryBits) & 1u)) return true;
        if (f->IsSensor() && !Physics2D::queriesHitTriggers) return true;
        const b2Shape* shape = f->GetShape();
        if (shape->GetType() != b2Shape::e_circle) return true;
        const auto* circle = static_cast<const b2CircleShape*>(shape);
        const b2Vec2 c = b2Mul(f->GetBody()->GetTransform(), circle->m_p);
        const float r = circle->m_radius;
        const b2Vec2 d = c - point_;
        const float d2 = b2Dot(d, d);
        // Compares squares to avoid a root. Circles that just touch count as overlapping.
        if (exact_ && d2 > (reach_ + r) * (reach_ + r)) return true;
        auto* col = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        // A collider switched off inside a contact callback keeps its fixture until the dispatch ends.
        if (!col->isActiveAndEnabled()) return true;
        // A centre 3 away with radius 1 has a gap of 2; a centre 0.25 away has -0.75.
        out_.push_back({col, c, r, std::sqrt(d2) - r, col->GetInstanceID()});
        // Returning true keeps the query going; false would end it at this fixture.
        return true;
    }

private:
    std::vector<Found>& out_;
    b2Vec2 point_;
    std::uint32_t mask_;
    float reach_;
    bool exact_;
};

std::vector<Found>& Scratch() {
    // Kept between calls to reuse its memory. The reference is good only until the next call,
    // which clears the same list.
    static std::vector<Found> found;
    found.clear();
    return found;
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Fills `found` with colliders overlapping the circle; false when there is nothing to search.
bool OverlapCircleInto(Vector2 point, float radius, int layerMask, std::vector<Found>& found) {
    PhysicsSystem2D* sys = PhysicsSystem2D::Find();
    // The negated comparison rejects a NaN radius along with negative ones.
    if (!sys || !Finite(point) || !(radius >= 0)) return false;
    sys->PushTransforms();
    const b2Vec2 p(point.x, point.y);
    Gather gather(found, p, static_cast<std::uint32_t>(layerMask), radius, true);
    b2AABB box;
    box.lowerBound = b2Vec2(p.x - radius, p.y - radius);
    box.upperBound = b2Vec2(p.x + radius, p.y + radius);
    detail::PhysicsWorld2D::Of(*sys).box2d().QueryAABB(&gather, box);
    return true;
}

bool ByIdOrder(const Found& a, const Found& b) { return a.id < b.id; }

// Sweeps a circle of `radius` from `origin` along the unit `dir` for `length`; fills hits.
void Sweep(Vector2 origin, float radius, Vector2 dir, float length, int layerMask, std::vector<RaycastHit2D>& hits) {
    hits.clear();
    PhysicsSystem2D* sys = PhysicsSystem2D::Find();
    if (!sys) return;
    sys->PushTransforms();
    std::vector<Found>& found = Scratch();
    const b2Vec2 o(origin.x, origin.y);
    const b2Vec2 u(dir.x, dir.y);
    const b2Vec2 e = o + length * u;
    Gather gather(found, o, static_cast<std::uint32_t>(layerMask), radius, false);
    b2AABB box;
    // The box spans both ends of the path, widened by the radius. It also takes in colliders
    // beside a diagonal path, which the exact test below discards.
    box.lowerBound = b2Vec2(std::min(o.x, e.x) - radius, std::min(o.y, e.y) - radius);
    box.upperBound = b2Vec2(std::max(o.x, e.x) + radius, std::max(o.y, e.y) + radius);
    detail::PhysicsWorld2D::Of(*sys).box2d().QueryAABB(&gather, box);

    struct Keyed {
        RaycastHit2D hit;
        float gap;
        std::uint64_t id;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(found.size());
    for (const Found& f : found) {
        // A moving circle against a still one is the same as a ray against a circle with both
        // radii added.
        const float reach = f.radius + radius;
        const b2Vec2 m = o - f.centre;
        const float mm = b2Dot(m, m);
        // Stays 0 when the circles already overlap at the start, which counts as a hit at distance
        // 0.
        float t = 0.0f;
        if (mm > reach * reach) {
            const float b = b2Dot(m, u);
            if (b >= 0) continue;  // heading away
            // The quadratic for the ray meeting that circle; a negative value means it passes by.
            const float disc = b * b - (mm - reach * reach);
            if (disc < 0) continue;
            // The nearer root is the first touch. Casting radius 0.5 from (0, 0) along +x at a
            // circle of radius 1 centred on (5, 0): reach 1.5, mm 25, b -5, disc 2.25, so t = 5 -
            // 1.5 = 3.5 and the contact point is (4, 0).
            t = -b - std::sqrt(disc);
            if (t > length) continue;
            t = std::max(t, 0.0f);
        }
        const b2Vec2 centroid = o + t * u;
        b2Vec2 n = centroid - f.centre;
        const float nl = n.Normalize();
        // With the two centres in the same place there is no direction between them, so the normal
        // faces back along the cast.
        if (nl <= 1e-6f) n = b2Vec2(-u.x, -u.y);
        if (n.LengthSquared() < 0.5f) n = b2Vec2(0, 1);
        const b2Vec2 point = f.centre + f.radius * n;
        RaycastHit2D hit;
        hit.collider = f.collider;
        hit.point = Vector2(point.x, point.y);
        hit.normal = Vector2(n.x, n.y);
        hit.centroid = Vector2(centroid.x, centroid.y);
        hit.distance = t;
        // A cast of no length would otherwise divide by zero.
        hit.fraction = length > 0 ? t / length : 0.0f;
        keyed.push_back({hit, f.gap, f.id});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.hit.distance != b.hit.distance) return a.hit.distance < b.hit.distance;
        // Colliders overlapping the start all have distance 0, so the one whose surface gap from
        // the origin is smallest, or most negative, comes first.
        if (a.gap != b.gap) return a.gap < b.gap;
        return a.id < b.id;
    });
    for (const Keyed& k : keyed) hits.push_back(k.hit);
}

}  // namespace

int Physics2D::OverlapCircleNonAlloc(Vector2 point, float radius, std::vector<Collider2D*>& results, int layerMask) {
    // Cleared before anything can fail, so a refused query never leaves old results behind.
    results.clear();
    std::vector<Found>& found = Scratch();
    if (!OverlapCircleInto(point, radius, layerMask, found)) return 0;
    // The order is by id, not by nearness; OverlapCircle is the one that picks the nearest.
    std::sort(found.begin(), found.end(), ByIdOrder);
    for (const Found& f : found) results.push_back(f.collider);
    return static_cast<int>(results.size());
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    std::vector<Collider2D*> out;
    OverlapCircleNonAlloc(point, radius, out, layerMask);
    return out;
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    std::vector<Found>& found = Scratch();
    if (!OverlapCircleInto(point, radius, layerMask, found) || found.empty()) return nullptr;
    const Found* best = &found[0];
    for (const Found& f : found)
        if (f.gap < best->gap || (f.gap == best->gap && f.id < best->id)) best = &f;
    return best->collider;
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                                   int layerMask) {
    std::vector<RaycastHit2D> hits;
    if (!Finite(origin) || !Finite(direction) || !(radius >= 0)) return hits;
    const Vector2 dir = math::Normalize(direction);
    // A negative, NaN or infinite distance becomes 0 and so reports only overlaps at the origin,
    // whereas RaycastAll returns nothing for these.
    const float length = std::isfinite(distance) && distance > 0 ? distance : 0.0f;
    // No direction or no length: what overlaps the circle where it stands.
    if (dir == Vector2(0.0f) || length == 0.0f) {
        // The direction is a placeholder; with no length it matters only for the fallback normal.
        Sweep(origin, radius, Vector2(1, 0), 0.0f, layerMask, hits);
        return hits;
    }
    Sweep(origin, radius, dir, length, layerMask, hits);
    return hits;
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> hits = CircleCastAll(origin, radius, direction, distance, layerMask);
    // Sweep sorts by distance, so the front is the nearest hit.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> hits;
    const Vector2 dir = math::Normalize(direction);
    if (!Finite(origin) || !Finite(direction) || dir == Vector2(0.0f) || !(distance > 0) || !std::isfinite(distance))
        return hits;
    // A ray is a sweep of radius 0. One that starts inside a collider hits it at distance 0.
    Sweep(origin, 0.0f, dir, distance, layerMask, hits);
    return hits;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> hits = RaycastAll(origin, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

}  // namespace engine
