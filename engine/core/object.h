#pragma once
// Base of everything that lives in a scene: a name, an id, and a shared "life"
// that references consult so they test empty once the object is destroyed.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

namespace detail {
struct Life {
    Object* object = nullptr;
};
class Lifecycle;
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    // A copy is a new object: it gets its own id and life.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;

    std::string name;

    std::uint64_t GetInstanceID() const { return id_; }
    bool IsAlive() const { return life_->object != nullptr; }
    const std::shared_ptr<detail::Life>& life() const { return life_; }

protected:
    friend class detail::Lifecycle;
    // Called once the object is gone for good; every Ref to it tests empty from now on.
    void Invalidate() { life_->object = nullptr; }

private:
    std::shared_ptr<detail::Life> life_;
    std::uint64_t id_;
};

}  // namespace engine
