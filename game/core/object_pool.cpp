#include "game/core/object_pool.h"

#include "engine/core/log.h"
#include "engine/core/object_api.h"
#include "engine/tween/tweens.h"

namespace {

// Tweens started on a copy's last turn out (a fling, a fall, a hop) must not carry on
// into its next one: a hidden target is still tweened.
void KillTweensInTree(engine::GameObject* go) {
    engine::Tweens::Kill(go);
    for (const auto& c : go->components()) engine::Tweens::Kill(c.get());
    for (engine::Transform* child : go->transform()->children()) KillTweensInTree(child->gameObject());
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
    if (engine::Tweens::TotalActiveTweens() > 0) KillTweensInTree(obj->gameObject());
    obj->gameObject()->SetActive(false);
    obj->transform()->SetParent(cachedTransform, true);
    availableObjects.emplace_back(obj);
}
