#include "game/core/object_pool.h"

#include <vector>

#include "engine/core/object_api.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"

namespace {

// A pooled copy's tweens would go on moving it (or its parts) while it waits hidden,
// and pull it about when it is handed out again.
void KillTweensUnder(engine::GameObject* go) {
    engine::Tweens::Kill(go);
    engine::Tweens::Kill(go->transform());
    for (const auto& c : go->components()) engine::Tweens::Kill(c.get());
    const std::vector<engine::Transform*> children = go->transform()->children();  // a kill callback may reparent
    for (engine::Transform* child : children) KillTweensUnder(child->gameObject());
}

}  // namespace

ObjectPool* PooledObject::PoolForTemplate() {
    if (!poolInstanceForTemplate) poolInstanceForTemplate = ObjectPool::GetPool(this);
    return poolInstanceForTemplate.get();
}

void PooledObject::ReturnToPool() {
    if (pool) pool->AddObject(this);
}

ObjectPool* ObjectPool::GetPool(PooledObject* poolTemplate) {
    if (!poolTemplate || !poolTemplate->gameObject()) {
        engine::Debug::LogError("ObjectPool: no template to pool");
        return nullptr;
    }
    engine::GameObject* go = engine::CreateGameObject(poolTemplate->gameObject()->name + " Pool");
    ObjectPool* created = go->AddComponent<ObjectPool>();
    // Awake waits while a scene is being built; the pool must work at once all the same.
    created->cachedTransform = go->transform();
    created->template_ = poolTemplate;
    return created;
}

ObjectPool* ObjectPool::InitPool(PooledObject* poolTemplate, int count) {
    ObjectPool* created = GetPool(poolTemplate);
    if (!created) return nullptr;
    for (int i = 0; i < count; ++i) {
        PooledObject* copy = created->MakeCopy();
        if (!copy) break;
        copy->pool = created;
        created->AddObject(copy);
    }
    return created;
}

PooledObject* ObjectPool::MakeCopy() {
    if (!template_) {
        engine::Debug::LogError("ObjectPool '" + gameObject()->name + "': its template is gone");
        return nullptr;
    }
    // Parented at once: the copy keeps the template's local pose and lives in the pool's scene.
    return engine::Instantiate(*template_, cachedTransform);
}

PooledObject* ObjectPool::GetObject() {
    PooledObject* obj = PoolGuard::TakeQueued(availableObjects);
    if (!obj) {
        obj = MakeCopy();  // keeps the template's own shown state
    } else {
        if (PoolGuard::ShownWhileQueued(obj)) obj = MakeCopy();
        if (obj) obj->gameObject()->SetActive(true);
    }
    if (!obj) return nullptr;
    obj->transform()->SetParent(cachedTransform, false);
    obj->pool = this;
    return obj;
}

void ObjectPool::AddObject(PooledObject* obj) {
    if (!PoolGuard::BeginReturn(obj)) return;
    if (engine::Tweens::TotalActiveTweens() > 0) KillTweensUnder(obj->gameObject());
    obj->gameObject()->SetActive(false);
    obj->transform()->SetParent(cachedTransform, true);
    availableObjects.emplace_back(obj);
}
