/*
 * Copies move between a queue of hidden ones and a list of those out. Take reuses the oldest
 * queued copy, or clones the sample, and lists it; Put hides, queues and unlists it. PoolGuard
 * turns away a second return.
 */
#include "game/core/exist_object_pool.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/object_api.h"
#include "engine/log/log.h"

void PooledExistObject::ReturnToPoolAndRemoveFromActiveObject() {
    if (pool) pool->AddObject(this);
}

PooledExistObject* ExistObjectPool::MakeCopy(PooledExistObject* sample) {
    if (!sample || !sample->gameObject()) {
        engine::Debug::LogError("ExistObjectPool '" + gameObject()->name + "': no object to copy");
        return nullptr;
    }
    return engine::Instantiate(*sample, transform());
}

PooledExistObject* ExistObjectPool::Take(PooledExistObject* sample) {
    PooledExistObject* obj = PoolGuard::TakeQueued(availableObjects);
    if (!obj || PoolGuard::ShownWhileQueued(obj)) obj = MakeCopy(sample);
    if (!obj) return nullptr;
    obj->gameObject()->SetActive(true);
    obj->pool = this;
    activeObjects.emplace_back(obj);
    return obj;
}

void ExistObjectPool::Put(PooledExistObject* obj) {
    if (!PoolGuard::BeginReturn(obj)) return;
    obj->gameObject()->SetActive(false);
    availableObjects.emplace_back(obj);
    auto it = std::find(activeObjects.begin(), activeObjects.end(), obj);
    if (it != activeObjects.end()) activeObjects.erase(it);
}

void ExistObjectPool::ResetPool() {
    // Put erases from activeObjects, which would upset a loop over it, so this walks a copy.
    const std::vector<engine::Ref<PooledExistObject>> out = activeObjects;
    for (const auto& obj : out) {
        if (obj) Put(obj.get());
    }
    // Put never saw the refs to destroyed copies, so they are dropped here.
    activeObjects.clear();
}
