/*
 * Keeps assets in a process-wide map that owns them; the raw pointer from Load stays valid until
 * its path is registered again or Clear runs.
 */
#include "engine/core/resources.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, std::unique_ptr<ScriptableObject>>& Registry() {
    static std::map<std::string, std::unique_ptr<ScriptableObject>> r;
    return r;
}
}  // namespace

void Resources::Register(const std::string& path, std::unique_ptr<ScriptableObject> asset) {
    Registry()[path] = std::move(asset);
}

ScriptableObject* Resources::Load(const std::string& path) {
    auto it = Registry().find(path);
    return it == Registry().end() ? nullptr : it->second.get();
}

void Resources::Clear() { Registry().clear(); }

}  // namespace engine
