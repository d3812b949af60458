#pragma once
// PooledRef<T>: a handle to one turn out of a pooled copy. It tests empty once the copy
// goes back to its pool or is destroyed, and stays empty when the pool hands the same
// copy out again, where a plain engine::Ref would still point at it. T is the copy's
// class or an interface it implements.
#include <cstdint>
#include <type_traits>

#include "engine/core/ref.h"
#include "game/core/pooled_copy.h"

template <class T>
class PooledRef {
public:
    PooledRef() = default;
    PooledRef(std::nullptr_t) {}
    // Empty when p is no pooled copy.
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> || std::is_same_v<T, U>>>
    PooledRef(U* p) {
        PooledCopy* copy = nullptr;
        if constexpr (std::is_base_of_v<PooledCopy, U>)
            copy = p;
        else
            copy = dynamic_cast<PooledCopy*>(p);
        if (!copy) return;
        copy_ = copy;
        generation_ = copy->poolGeneration();
    }

    // The copy while it is still on the turn this handle was taken on; nullptr after.
    T* get() const {
        PooledCopy* copy = copy_.get();
        if (!copy || copy->poolGeneration() != generation_ || copy->isInPool() || PooledCopy::Gone(copy))
            return nullptr;
        if constexpr (std::is_base_of_v<PooledCopy, T>)
            return static_cast<T*>(copy);
        else
            return dynamic_cast<T*>(copy);
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    engine::Ref<PooledCopy> copy_;
    std::uint32_t generation_ = 0;
};
