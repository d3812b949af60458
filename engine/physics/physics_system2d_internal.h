#pragma once
// Internal to the engine: the Box2D world behind PhysicsSystem2D, the slots that pair each
// body with the transform it moves, and the requests bodies and colliders make of it.
// Only engine sources include this.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/physics/box2d_copy.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact_dispatch.h"
#include "engine/physics/physics_system2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {
namespace detail {

// The fixture's layer rides in its category bits (Box2D's own 16-bit masks cannot hold 32 layers).
inline int LayerOf(const b2Fixture* f) { return f->GetFilterData().categoryBits; }

// The transform's turn about the plane's normal, in radians.
inline float ZAngle(const Transform* t) { return math::EulerAngles(t->rotation()).z * math::Deg2Rad; }

class PhysicsWorld2D {
public:
    PhysicsWorld2D();
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // The current World's, made on first use.
    static PhysicsWorld2D& Current() { return *PhysicsSystem2D::Get().impl_; }
    static PhysicsWorld2D& Of(PhysicsSystem2D& system) { return *system.impl_; }

    b2World& box2d() { return world_; }
    const b2World& box2d() const { return world_; }
    void Step(float dt, int velocityIterations, int positionIterations);
    void PushTransforms();
    void RefreshFilters();
    bool busy() const { return stepping_ || dispatching_; }
    std::size_t bodyCount() const { return slots_.size(); }
    double box2dSeconds() const { return box2dSeconds_; }

    // Requests of bodies and colliders: applied now, or after the dispatch when busy.
    void RequestBodySync(Rigidbody2D* rb);
    void RequestColliderSync(Collider2D* c);
    b2Body* EnsureBody(Rigidbody2D* rb);
    void ReleaseBody(Rigidbody2D* rb);
    void ReleaseCollider(Collider2D* c);
    void QueueMove(Rigidbody2D* rb) { moves_.emplace_back(rb); }
    void PushSlot(std::size_t index);
    bool InSync(std::size_t index) const;

private:
    struct BodySlot {
        b2Body* body;
        Transform* transform;
        std::size_t* owner;  // the owner's slot index, kept right when slots move
        std::uint32_t version;
        float x, y, angle;  // the pose last exchanged with the transform
        bool follows;       // a moving body writes its transform
        bool rotates;       // ...and its rotation
    };

    static Rigidbody2D* NearestRigidbody(const Collider2D* c);
    static b2CircleShape CircleOf(const Collider2D::Shape& s);
    // Changes a fixture's shape in place; false when it must be rebuilt.
    static bool Reshape(b2Shape& shape, const Collider2D::Shape& s);
    void SyncBody(Rigidbody2D* rb);
    void SyncCollider(Collider2D* c);
    void DestroyFixture(Collider2D* c);
    void DestroyStaticBody(Collider2D* c);
    void ApplyMass(Rigidbody2D* rb);
    void RefreshSlotFlags(Rigidbody2D* rb);
    std::size_t AddSlot(b2Body* body, Transform* t, std::size_t* owner, bool follows, bool rotates);
    void RemoveSlot(std::size_t& index);
    void ResyncSlot(std::size_t index);
    void ApplyDeferred();
    void DispatchIfIdle();
    void Dispatch();
    void ApplyMoves(float dt);
    void EndMoves();
    void WriteTransforms();

    // The listener and filter outlive the world that calls them.
    ContactQueue contacts_;
    LayerContactFilter filter_;
    b2World world_;
    std::vector<BodySlot> slots_;
    std::vector<Ref<Rigidbody2D>> deferredBodies_;
    std::vector<Ref<Collider2D>> deferredColliders_;
    std::vector<Ref<Rigidbody2D>> moves_;
    bool stepping_ = false;
    bool dispatching_ = false;
    double box2dSeconds_ = 0;
};

}  // namespace detail
}  // namespace engine
