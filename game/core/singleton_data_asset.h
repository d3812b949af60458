#pragma once
// SingletonDataAsset<T>: a data asset found in the resources under T's simple
// type name, or made in memory when no such asset exists.
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "game/core/type_name.h"

template <class T>
class SingletonDataAsset : public engine::ScriptableObject {
public:
    static const std::string& FileName() { return TypeName<T>(); }
    static const std::string& ResourcePath() { return FileName(); }

    static T* Instance() {
        if (!cachedInstance) cachedInstance = engine::Resources::Load<T>(ResourcePath());
        if (!cachedInstance) {
            created_.reset(new T());
            cachedInstance = created_.get();
            created_->OnCreate();
        }
        return cachedInstance.get();
    }

    // Called once on an instance made in memory.
    virtual void OnCreate() {}

protected:
    static inline engine::Ref<T> cachedInstance;

private:
    // Owner of the in-memory instance; loaded assets belong to the resources.
    static inline std::unique_ptr<T> created_;
};
