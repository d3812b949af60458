#pragma once
// Talvane::PersistentSingleton<T>: a service kept across scene loads and
// initialised once through ICanInit::Init, whether it registers itself at
// creation or is found by a search.
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/object_api.h"
#include "engine/core/ref.h"
#include "engine/log/log.h"
#include "game/core/type_name.h"

namespace Talvane {

class ICanInit {
public:
    virtual ~ICanInit() = default;
    virtual void Init() = 0;
};

template <class T>
class PersistentSingleton : public engine::Behaviour {
public:
    // The held instance as it is: no search, no initialisation.
    static T* IRaw() { return _instance.get(); }

    static T* I() {
        if (!_instance && engine::World::CurrentOrNull()) {
            _instance = engine::FindObjectOfType<T>();
            engine::Debug::LogWarning(TypeName<T>() + ": no instance was held, searched the loaded scenes");
        }
        CheckAndInit();
        return _instance.get();
    }

    static void CheckAndInit() {
        static_assert(std::is_base_of_v<ICanInit, T>, "a PersistentSingleton must implement ICanInit");
        if (initialized || !_instance) return;
        initialized = true;
        static_cast<ICanInit*>(_instance.get())->Init();
    }

    // Derived services that override these call them first.
    void Awake() override {
        if (_instance && _instance.get() != this) {
            engine::Destroy(gameObject());
            return;
        }
        _instance = static_cast<T*>(this);
        transform()->SetParent(nullptr);
        engine::DontDestroyOnLoad(gameObject());
        CheckAndInit();
    }

    // Any T going away, a rejected duplicate included, asks for Init to run again.
    void OnDestroy() override { initialized = false; }

protected:
    static inline engine::Ref<T> _instance;
    static inline bool initialized = false;
};

}  // namespace Talvane
