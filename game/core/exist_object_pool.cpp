#include "game/core/exist_object_pool.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object_api.h"

namespace {

bool Gone(const engine::Ref<PooledExistObject>& copy) {
    return !copy || !copy->gameObject() || copy->gameObject()->destroyRequested();
}

}  // namespace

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
    while (!availableObjects.empty() && Gone(availableObjects.front())) availableObjects.pop_front();

    PooledExistObject* obj = nullptr;
    if (availableObjects.empty()) {
        obj = MakeCopy(sample);
    } else {
        obj = availableObjects.front().get();
        availableObjects.pop_front();
        obj->inPool_ = false;
        // Shown while queued: someone took it without asking the pool. Leave it to them.
        if (obj->gameObject()->activeSelf() && obj->enabled()) obj = MakeCopy(sample);
    }
    if (!obj) return nullptr;
    obj->gameObject()->SetActive(true);
    obj->pool = this;
    activeObjects.emplace_back(obj);
    return obj;
}

void ExistObjectPool::Put(PooledExistObject* obj) {
    if (!obj || !obj->gameObject() || obj->gameObject()->destroyRequested() || obj->inPool_) return;
    obj->inPool_ = true;
    obj->gameObject()->SetActive(false);
    availableObjects.emplace_back(obj);
    auto it = std::find(activeObjects.begin(), activeObjects.end(), obj);
    if (it != activeObjects.end()) activeObjects.erase(it);
}

void ExistObjectPool::ResetPool() {
    const std::vector<engine::Ref<PooledExistObject>> out = activeObjects;
    for (const auto& obj : out) {
        if (obj) Put(obj.get());
    }
    activeObjects.clear();
}
