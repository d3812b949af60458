#pragma once
// The flat physics plane of one World: a Box2D world stepped after each fixed step's
// FixedUpdate calls, then transforms written and contacts reported. Made on first use:
// World::Current().GetOrAddSystem<PhysicsSystem2D>().
#include <cstddef>
#include <memory>

#include "engine/core/system.h"

namespace engine {

namespace detail {
class PhysicsWorld2D;
}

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
    bool busy() const;
    std::size_t bodyCount() const;
    // Pairs of shapes whose boxes overlap, touching or not (for benchmarks).
    std::size_t contactCount() const;
    // Wall-clock seconds spent inside Box2D's own step so far (for benchmarks).
    double box2dStepSeconds() const;

private:
    friend class detail::PhysicsWorld2D;
    std::unique_ptr<detail::PhysicsWorld2D> impl_;
};

}  // namespace engine
