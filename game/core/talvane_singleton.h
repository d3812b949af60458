#pragma once
// Talvane::Singleton<T>: a scene service that registers itself at creation and is
// found, never created, by T::I(). A second one destroys itself and says so.
#include "engine/core/component.h"
#include "engine/core/object_api.h"
#include "engine/core/ref.h"
#include "engine/log/log.h"
#include "game/core/type_name.h"

namespace Talvane {

template <class T>
class Singleton : public engine::Behaviour {
public:
    // The held T, or the first one in the loaded scenes, or none.
    static T* I() {
        if (!_instance && engine::World::CurrentOrNull()) _instance = engine::FindObjectOfType<T>();
        return _instance.get();
    }

    // Derived services that override Awake call this first.
    void Awake() override {
        if (_instance && _instance.get() != this) {
            engine::Destroy(gameObject());
            engine::Debug::LogError("2 instances of " + TypeName<T>() + " destroy 1");
            return;
        }
        _instance = static_cast<T*>(this);
    }

protected:
    static inline engine::Ref<T> _instance;
};

}  // namespace Talvane
