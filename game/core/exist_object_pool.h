#pragma once
// A pool of copies of an object that already lives in the scene, which also
// keeps the list of copies that are out so they can all be called back at once.
// Copies stay wherever they were put; only new ones are made under the pool.
#include <deque>
#include <type_traits>
#include <vector>

#include "engine/core/ref.h"
#include "game/core/pooled_copy.h"
#include "game/core/vector_gameplay_behavior.h"

class ExistObjectPool;

class PooledExistObject : public PooledCopy {
public:
    PooledExistObject() = default;
    PooledExistObject(const PooledExistObject& other) : PooledCopy(other), pool(other.pool) {}

    engine::Ref<ExistObjectPool> pool;

    // A shown copy of this object from its pool, or nullptr without a pool.
    template <class T>
    T* GetPooledInstance();
    void ReturnToPoolAndRemoveFromActiveObject();
};

class ExistObjectPool : public VectorGameplayBehavior {
public:
    template <class T>
    T* GetObject(T* poolSamle) {
        static_assert(std::is_base_of_v<PooledExistObject, T>, "pooled copies are PooledExistObjects");
        return dynamic_cast<T*>(Take(poolSamle));
    }
    template <class T>
    void AddObject(T* obj) {
        static_assert(std::is_base_of_v<PooledExistObject, T>, "pooled copies are PooledExistObjects");
        Put(obj);
    }
    // Returns every copy that is out, oldest first.
    void ResetPool();

    std::deque<engine::Ref<PooledExistObject>> availableObjects;
    std::vector<engine::Ref<PooledExistObject>> activeObjects;

private:
    PooledExistObject* Take(PooledExistObject* sample);
    void Put(PooledExistObject* obj);
    PooledExistObject* MakeCopy(PooledExistObject* sample);
};

template <class T>
T* PooledExistObject::GetPooledInstance() {
    return pool ? dynamic_cast<T*>(pool->GetObject(this)) : nullptr;
}
