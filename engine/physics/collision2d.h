#pragma once
// What a behaviour is told when a solid contact on the flat physics plane begins or ends.
#include "engine/math/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct Collision2D {
    Collider2D* collider = nullptr;        // the other object's collider
    Collider2D* otherCollider = nullptr;   // this object's collider
    Rigidbody2D* rigidbody = nullptr;      // the other's body, if it has one
    Rigidbody2D* otherRigidbody = nullptr; // this object's body, if it has one
    // A point of the contact and the normal from this collider toward the other; zero on exit.
    Vector2 point{0.0f};
    Vector2 normal{0.0f};

    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace engine
