#pragma once
// Singleton<T>: a scene service reached through T::Instance(). One placed in a
// scene is found on first use; when none exists one is created on first use and
// kept across scene loads. Duplicates are tolerated: the first one found is used.
// Base is the behaviour T derives through, for a service that implements a narrow
// interface others hold instead of T (such as HeroRun).
#include <mutex>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/object_api.h"
#include "engine/core/ref.h"
#include "game/core/type_name.h"

template <class T, class Base = engine::Behaviour>
class Singleton : public Base {
    static_assert(std::is_base_of_v<engine::Behaviour, Base>, "a scene service is a behaviour");

public:
    static T* Instance();

    void OnDestroy() override {}
    // Called once on an instance that Instance() had to create.
    virtual void OnCreated() {}

protected:
    static inline engine::Ref<T> _instance;
    // Recursive: T's Awake or OnCreated may well reach T::Instance() again.
    static inline std::recursive_mutex _lock;
};

template <class T, class Base>
T* Singleton<T, Base>::Instance() {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    if (!engine::World::CurrentOrNull()) return nullptr;  // no engine running: nothing to find or make
    if (!_instance) _instance = engine::FindObjectOfType<T>();
    if (!_instance && engine::FindObjectsOfType<T>().size() <= 1) {
        engine::GameObject* go = engine::CreateGameObject(TypeName<T>());
        T* created = go->AddComponent<T>();
        // Awake may have found and held it already; either way it is this one.
        _instance = created;
        created->OnCreated();
        engine::DontDestroyOnLoad(go);
    }
    return _instance.get();
}
