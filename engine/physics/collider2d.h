#pragma once
// Base of the shapes on the flat physics plane. A collider joins the nearest Rigidbody2D on
// its object or a parent, else a static body of its own. Its category is its object's layer.
#include <cstddef>

#include "engine/core/component.h"
#include "engine/math/math.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

namespace detail {
class PhysicsWorld2D;
}

class Collider2D : public Behaviour {
public:
    Collider2D() = default;
    // Copies carry the authored settings, never the fixture.
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    // Triggers report OnTrigger*2D and push nothing.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    Rigidbody2D* attachedRigidbody() const { return attached_; }
    // True while the collider takes part in the simulation.
    bool hasFixture() const { return fixture_ != nullptr; }
    b2Fixture* fixture() const { return fixture_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // What the physics system builds the fixture from (a circle: the one shape so far).
    struct Shape {
        Vector2 centre;  // in body space
        float radius;
    };
    virtual Shape ShapeAt(Vector2 centre) const = 0;
    // A size or offset change: applied in place, after the step when one is running.
    void RequestResize();

private:
    friend class detail::PhysicsWorld2D;
    void RequestSync(bool rebuild);

    Vector2 offset_{0.0f};
    bool isTrigger_ = false;

    b2Fixture* fixture_ = nullptr;
    b2Body* staticBody_ = nullptr;  // own body when no Rigidbody2D is above
    Rigidbody2D* attached_ = nullptr;
    detail::PhysicsWorld2D* system_ = nullptr;
    std::size_t staticSlot_ = SIZE_MAX;
    Vector2 centre_{0.0f};  // shape centre in body space
    bool destroying_ = false;
    bool syncPending_ = false;
    bool rebuildPending_ = false;
    bool resizePending_ = false;
};

}  // namespace engine
