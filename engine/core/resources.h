#pragma once
// Data assets looked up by path, like an engine's resources folder. Content loaders
// register them at start; the game loads them by name.
#include <memory>
#include <string>

#include "engine/core/object.h"

namespace engine {

class ScriptableObject : public Object {
public:
    ~ScriptableObject() override = default;
};

class Resources {
public:
    static void Register(const std::string& path, std::unique_ptr<ScriptableObject> asset);
    static ScriptableObject* Load(const std::string& path);
    template <class T>
    static T* Load(const std::string& path) {
        return dynamic_cast<T*>(Load(path));
    }
    static void Clear();
};

}  // namespace engine
