/*
 * Gives each object a fresh id, counting up from 1, and a life record that points back to it until
 * it is destroyed.
 */
#include "engine/core/object.h"

namespace engine {

namespace {
std::uint64_t NextId() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

Object::Object() : life_(std::make_shared<detail::Life>()), id_(NextId()) { life_->object = this; }

Object::Object(const Object& other) : name(other.name), life_(std::make_shared<detail::Life>()), id_(NextId()) {
    life_->object = this;
}

// The record is shared, so it can outlast the object and still answer.
Object::~Object() { life_->object = nullptr; }

}  // namespace engine
