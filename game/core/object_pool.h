#pragma once
// Pools of hidden copies of a template, one pool per template per scene, made on
// the first request. A copy is either hidden in its pool's queue or shown and out.
// Pools grow when a request finds no hidden copy and never shrink; they go with
// their scene, and the next request after a scene change builds a new one.
#include <deque>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "game/core/pooled_copy.h"

class ObjectPool;

class PooledObject : public PooledCopy {
public:
    PooledObject() = default;
    // A copy carries the authored fields only; the pool that makes it sets its pool.
    PooledObject(const PooledObject& other) : PooledCopy(other) {}

    // The pool this copy belongs to.
    engine::Ref<ObjectPool> pool;
    // Held on the template: the pool serving its copies in the current scene.
    engine::Ref<ObjectPool> poolInstanceForTemplate;

    // Called on a template: a shown copy, as T (nullptr if the copy is no T).
    template <class T>
    T* GetPooledInstance();
    template <class T>
    T* GetPooledInstance(engine::Vector3 position);
    template <class T>
    T* GetPooledInstance(engine::Vector3 position, engine::Quaternion rotation, bool enable);
    // Builds this template's pool with count hidden copies.
    template <class T>
    void InitPool(int count);

    // Hands the copy back; a copy whose pool is gone is left as it is.
    virtual void ReturnToPool();

private:
    ObjectPool* PoolForTemplate();
    template <class T>
    T* As(PooledObject* copy);
};

class ObjectPool : public engine::Behaviour {
public:
    // A new, empty pool on an object of its own named "<template> Pool".
    static ObjectPool* GetPool(PooledObject* poolTemplate);
    // A new pool holding count hidden copies.
    static ObjectPool* InitPool(PooledObject* poolTemplate, int count);

    // A shown copy under the pool: the oldest returned one, or a new one.
    PooledObject* GetObject();
    // Hides the copy and queues it; a copy that is already queued stays where it is.
    void AddObject(PooledObject* obj);

    void Awake() override { cachedTransform = transform(); }

    // "template" is a keyword here.
    engine::Ref<PooledObject> template_;
    std::deque<engine::Ref<PooledObject>> availableObjects;
    engine::Transform* cachedTransform = nullptr;

private:
    PooledObject* MakeCopy();
};

template <class T>
T* PooledObject::As(PooledObject* copy) {
    static_assert(std::is_base_of_v<PooledObject, T>, "pooled copies are PooledObjects");
    if (!copy) return nullptr;
    if (T* typed = dynamic_cast<T*>(copy)) return typed;
    engine::Debug::LogError("GetPooledInstance: a copy of '" + gameObject()->name + "' is not of the type asked for");
    copy->ReturnToPool();
    return nullptr;
}

template <class T>
T* PooledObject::GetPooledInstance() {
    ObjectPool* p = PoolForTemplate();
    return As<T>(p ? p->GetObject() : nullptr);
}

template <class T>
T* PooledObject::GetPooledInstance(engine::Vector3 position) {
    T* copy = GetPooledInstance<T>();
    if (copy) copy->transform()->SetPosition(position);
    return copy;
}

template <class T>
T* PooledObject::GetPooledInstance(engine::Vector3 position, engine::Quaternion rotation, bool enable) {
    T* copy = GetPooledInstance<T>();
    if (!copy) return nullptr;
    copy->transform()->SetPositionAndRotation(position, rotation);
    copy->gameObject()->SetActive(enable);
    return copy;
}

template <class T>
void PooledObject::InitPool(int count) {
    static_assert(std::is_base_of_v<PooledObject, T>, "pooled copies are PooledObjects");
    poolInstanceForTemplate = ObjectPool::InitPool(this, count);
}
