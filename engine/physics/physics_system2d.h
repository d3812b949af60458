#pragma once
// The flat physics plane of one World: a Box2D world stepped after each fixed step's
// FixedUpdate calls, then transforms written and contacts reported. Made on first use:
// World::Current().GetOrAddSystem<PhysicsSystem2D>().
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"

class b2Body;
class b2World;

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

class PhysicsSystem2D final : public System {
public:
    PhysicsSystem2D();
    ~PhysicsSystem2D() override;
    PhysicsSystem2D(const PhysicsSystem2D&) = delete;
    PhysicsSystem2D& operator=(const PhysicsSystem2D&) = delete;

    // The current world's system, or null when nothing physical was ever made in it.
    static PhysicsSystem2D* Find();
    static PhysicsSystem2D& Get();

    int velocityIterations = 8;
    int positionIterations = 3;

    void OnFixedStep(float fixedDeltaTime) override;
    // One step: push moved transforms, step Box2D, write transforms, report contacts.
    void Step(float dt);
    // Teleports every body whose transform was moved by code since it was last synced.
    void PushTransforms();
    // Re-reads the layer matrix and every collider's layer.
    void RefreshFilters();

    // True while Box2D steps or contacts are being reported: changes wait until it ends.
    bool busy() const { return stepping_ || dispatching_; }
    std::size_t bodyCount() const { return slots_.size(); }
    // Wall-clock seconds spent inside Box2D's own step so far (for benchmarks).
    double box2dStepSeconds() const { return box2dSeconds_; }
    b2World& world() { return *world_; }

private:
    double box2dSeconds_ = 0;
    friend class Rigidbody2D;
    friend class Collider2D;

    struct BodySlot {
        b2Body* body;
        Transform* transform;
        std::size_t* owner;  // the owner's slot index, kept right when slots move
        std::uint32_t version;
        float x, y, angle;  // the pose last exchanged with the transform
        bool follows;       // a moving body writes its transform
        bool rotates;       // ...and its rotation
    };
    class Filter;

    // Component requests: applied now, or after the dispatch when busy.
    void RequestBodySync(Rigidbody2D* rb);
    void RequestColliderSync(Collider2D* c);
    b2Body* EnsureBody(Rigidbody2D* rb);
    void ReleaseBody(Rigidbody2D* rb);
    void ReleaseCollider(Collider2D* c);

    static Rigidbody2D* NearestRigidbody(const Collider2D* c);
    void SyncBody(Rigidbody2D* rb);
    void SyncCollider(Collider2D* c);
    void DestroyFixture(Collider2D* c);
    void ApplyMass(Rigidbody2D* rb);
    void RefreshSlotFlags(Rigidbody2D* rb);
    std::size_t AddSlot(b2Body* body, Transform* t, std::size_t* owner, bool follows, bool rotates);
    void RemoveSlot(std::size_t& index);
    void ResyncSlot(std::size_t index);
    void PushSlot(std::size_t index);
    bool InSync(std::size_t index) const;
    void ApplyDeferred();
    void DispatchIfIdle();
    void Dispatch();
    void ApplyMoves(float dt);
    void EndMoves();
    void WriteTransforms();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<b2World> world_;
    std::vector<BodySlot> slots_;
    std::vector<Ref<Rigidbody2D>> deferredBodies_;
    std::vector<Ref<Collider2D>> deferredColliders_;
    std::vector<Ref<Rigidbody2D>> moves_;
    bool stepping_ = false;
    bool dispatching_ = false;
};

}  // namespace engine
