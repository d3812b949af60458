#pragma once
// Bare Box2D copies of our flat plane, for a reference that runs the very scene the game
// runs without our layer (the physics benchmarks). Game code never needs this.
#include <box2d/b2_world_callbacks.h>

class b2Body;
class b2World;

namespace engine {

class Rigidbody2D;

// Two fixtures collide when their layers do (Physics2D's layer matrix). Our own world uses it.
class LayerContactFilter final : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
};

// A copy of rb's body and the shapes on it, as they stand now: type, pose, velocity,
// damping, mass, and each shape with its density, friction, trigger flag and layer.
// Null when rb has no body.
b2Body* CopyBody(const Rigidbody2D& rb, b2World& into);

}  // namespace engine
