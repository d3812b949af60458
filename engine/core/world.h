#pragma once
// The running engine: scenes, templates, lifecycle lists, routines and the frame loop.
// One World is current at a time; tests make their own.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/system.h"

namespace engine {

namespace detail {
class WorldAccess;
}

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    // Builds the first scene at once; it is never unloaded.
    Scene* LoadFirstScene(const std::string& name);
    // Runs one frame that took realDelta seconds of real time; the preferences written
    // in it are committed at its end, so a crash loses at most the frame it hit.
    void Frame(double realDelta);
    // Losing focus and quitting commit the preferences durably.
    void NotifyFocus(bool hasFocus);
    void NotifyQuit();

    void AddSystem(System* system);
    void RemoveSystem(System* system);
    // Engine modules that live as long as the world (physics, input, tweens) make
    // themselves on first use; they outlive every scene object.
    template <class T>
    T& GetOrAddSystem();
    template <class T>
    T* FindSystem() const;
    // In the order their hooks run.
    const std::vector<System*>& systems() const;

    // Routines waiting to resume, in every frame phase.
    std::size_t waitingRoutineCount() const;

    // Object creation and destruction (the free functions in object_api.h call these).
    GameObject* CreateGameObject(const std::string& name, Scene* scene = nullptr);
    GameObject* CreateTemplate(const std::string& name);
    GameObject* Instantiate(const GameObject& original, Transform* parent, bool keepWorldPose);
    Component* InstantiateComponent(const Component& original, Transform* parent, bool keepWorldPose);
    void Destroy(Object* object);
    void DontDestroyOnLoad(GameObject* object);
    // Carries out the destroys asked for so far (the frame does this after LateUpdate).
    void FlushDestroys();
    Scene* templateScene();
    Scene* dontDestroyOnLoadScene();

    // Loaded scenes in load order, then the scene of objects kept across loads.
    std::vector<Scene*> LiveScenes() const;
    template <class F>
    void ForEachLiveObject(F&& f) const;

    // Scene management behind SceneManager.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool IsRegistered(const std::string& name) const;
    AsyncOperation RequestLoad(const std::string& name);
    AsyncOperation RequestUnload(const std::string& name);
    Scene* activeScene() const;
    bool SetActiveScene(Scene* scene);
    Scene* FindScene(const std::string& name) const;
    const std::vector<std::unique_ptr<Scene>>& scenes() const;
    std::vector<std::function<void(Scene&)>> sceneLoaded;
    std::vector<std::function<void(const std::string&)>> sceneUnloaded;

private:
    friend class detail::WorldAccess;
    struct State;  // engine/core/world_internal.h

    void AdoptSystem(std::unique_ptr<System> system);

    std::unique_ptr<State> state_;
};

template <class T>
T& World::GetOrAddSystem() {
    if (T* found = FindSystem<T>()) return *found;
    auto made = std::make_unique<T>();
    T* raw = made.get();
    AdoptSystem(std::move(made));
    return *raw;
}

template <class T>
T* World::FindSystem() const {
    for (System* s : systems()) {
        if (T* t = dynamic_cast<T*>(s)) return t;
    }
    return nullptr;
}

template <class F>
void World::ForEachLiveObject(F&& f) const {
    for (Scene* s : LiveScenes()) {
        for (const auto& o : s->objects_) {
            if (!o->destroyRequested()) f(o.get());
        }
    }
}

}  // namespace engine
