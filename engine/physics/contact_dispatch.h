#pragma once
// Internal: contacts that Box2D reports during a step (or while fixtures are removed) are
// queued here and handed to the behaviours afterwards, never from inside Box2D.
#include <cstddef>
#include <vector>

#include <box2d/b2_world_callbacks.h>

#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

namespace detail {

struct ContactEvent {
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    Ref<Rigidbody2D> bodyA;  // solid contacts only
    Ref<Rigidbody2D> bodyB;
    bool begin = false;
    bool trigger = false;
    Vector2 point{0.0f};
    Vector2 normal{0.0f};  // from a toward b
};

class ContactQueue final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override { Push(contact, true); }
    void EndContact(b2Contact* contact) override { Push(contact, false); }

    bool empty() const { return events_.size() == next_; }
    // Delivers queued events in the order Box2D reported them, including those queued meanwhile.
    void DeliverAll();
    void Clear();

private:
    void Push(b2Contact* contact, bool begin);
    static void Deliver(const ContactEvent& e);

    std::vector<ContactEvent> events_;
    std::size_t next_ = 0;
};

}  // namespace detail
}  // namespace engine
