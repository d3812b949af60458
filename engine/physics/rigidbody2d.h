#pragma once
// A body on the flat physics plane (Box2D), moving the x, y of its object's transform.
// The body is made when the object first becomes active; templates never have one.
#include <cstddef>

#include "engine/core/component.h"
#include "engine/math/math.h"

class b2Body;

namespace engine {

namespace detail {
class PhysicsWorld2D;
}

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D final : public Behaviour {
public:
    Rigidbody2D() = default;
    // Copies carry the authored settings and the velocity, never the body.
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }  // linear damping
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // An unsimulated body takes no part in steps, contacts or queries.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool value);

    Vector2 position() const;
    // Teleports the body and its transform.
    void SetPosition(Vector2 p);
    // Moves there during the next step (pushing what is in the way), velocity unchanged.
    void MovePosition(Vector2 p);
    float rotation() const;  // degrees

    bool hasBody() const { return body_ != nullptr; }
    b2Body* body() const { return body_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class detail::PhysicsWorld2D;
    void RequestSync();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    Vector2 velocity_{0.0f};
    float angularVelocity_ = 0.0f;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    bool simulated_ = true;

    b2Body* body_ = nullptr;
    detail::PhysicsWorld2D* system_ = nullptr;
    std::size_t slot_ = SIZE_MAX;
    bool destroying_ = false;
    bool syncPending_ = false;
    bool movePending_ = false;
    Vector2 moveTarget_{0.0f};
    Vector2 savedVelocity_{0.0f};
};

}  // namespace engine
