#pragma once
// Ref<T>: a non-owning reference to a scene object that tests empty once the
// object is destroyed. Refs copied while a tree is instantiated are recorded so
// that those pointing inside the copied tree can be re-pointed to the copy.
#include <memory>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

namespace detail {
class RemapScope;
}

class RefBase {
public:
    RefBase();
    explicit RefBase(const Object* o);
    RefBase(const RefBase& other);
    RefBase(RefBase&& other) noexcept;
    RefBase& operator=(const RefBase& other) = default;
    RefBase& operator=(RefBase&& other) noexcept = default;
    ~RefBase();

    Object* object() const { return life_ ? life_->object : nullptr; }
    // True when the reference was never set (as opposed to set and destroyed since).
    bool IsUnset() const { return life_ == nullptr; }
    void Reset() { life_.reset(); }

protected:
    friend class detail::RemapScope;
    std::shared_ptr<detail::Life> life_;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : RefBase(AsObject(p)) {}
    Ref(T& p) : RefBase(AsObject(&p)) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : RefBase(other) {}

    T* get() const {
        Object* o = object();
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return object() != nullptr; }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    Ref& operator=(T* p) {
        life_ = p ? AsObject(p)->life() : nullptr;
        return *this;
    }

private:
    static const Object* AsObject(T* p) { return static_cast<const Object*>(p); }
};

namespace detail {

// Active while Instantiate copies a tree: records every Ref constructed meanwhile.
class RemapScope {
public:
    RemapScope();
    ~RemapScope();
    RemapScope(const RemapScope&) = delete;
    RemapScope& operator=(const RemapScope&) = delete;

    static RemapScope* Active();
    void Record(RefBase* ref);
    void Forget(RefBase* ref);
    void Map(const Object& original, const Object& copy);
    // Points every recorded reference to an original at the original's copy.
    void Apply();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    RemapScope* previous_;
};

}  // namespace detail
}  // namespace engine
