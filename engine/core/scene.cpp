/*
 * Lists a scene's root objects and gives static access to the scenes of the current World.
 * SceneManager keeps no state: each call looks up World::Current() afresh, so it acts on whichever
 * world is current at that moment.
 */
#include "engine/core/scene.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    // An object marked for destruction can still sit in objects_, so it is filtered out here,
    // while objectCount still counts it.
    for (const auto& o : objects_)
        if (!o->transform()->parent() && !o->destroyRequested()) roots.push_back(o.get());
    return roots;
}

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    World::Current().RegisterScene(name, std::move(builder));
}
bool SceneManager::IsRegistered(const std::string& name) { return World::Current().IsRegistered(name); }
AsyncOperation SceneManager::LoadSceneAsync(const std::string& name) { return World::Current().RequestLoad(name); }
AsyncOperation SceneManager::UnloadSceneAsync(const std::string& name) {
    return World::Current().RequestUnload(name);
}
Scene* SceneManager::GetActiveScene() { return World::Current().activeScene(); }
bool SceneManager::SetActiveScene(Scene* scene) { return World::Current().SetActiveScene(scene); }
Scene* SceneManager::GetSceneByName(const std::string& name) { return World::Current().FindScene(name); }
std::size_t SceneManager::sceneCount() { return World::Current().scenes().size(); }
Scene* SceneManager::GetSceneAt(std::size_t index) {
    const auto& s = World::Current().scenes();
    // An index past the end gives null, which covers a scene going away between sceneCount and
    // this call.
    return index < s.size() ? s[index].get() : nullptr;
}
void SceneManager::AddSceneLoaded(std::function<void(Scene&)> callback) {
    World::Current().sceneLoaded.push_back(std::move(callback));
}
void SceneManager::AddSceneUnloaded(std::function<void(const std::string&)> callback) {
    World::Current().sceneUnloaded.push_back(std::move(callback));
}

}  // namespace engine
