#pragma once
// The running engine: scenes, templates, lifecycle lists, routines and the frame loop.
// One World is current at a time; tests make their own.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scheduler.h"
#include "engine/core/system.h"

namespace engine {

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

    detail::Scheduler& scheduler() { return scheduler_; }

    // Object creation and destruction (the free functions in object_api.h call these).
    GameObject* CreateGameObject(const std::string& name, Scene* scene = nullptr);
    GameObject* CreateTemplate(const std::string& name);
    GameObject* Instantiate(const GameObject& original, Transform* parent, bool keepWorldPose);
    Component* InstantiateComponent(const Component& original, Transform* parent, bool keepWorldPose);
    void Destroy(Object* object);
    void DontDestroyOnLoad(GameObject* object);
    void FlushDestroys();
    Scene* templateScene() { return templates_.get(); }
    Scene* dontDestroyOnLoadScene() { return dontDestroy_.get(); }

    // Loaded scenes in load order, then the scene of objects kept across loads.
    std::vector<Scene*> LiveScenes() const;
    template <class F>
    void ForEachLiveObject(F&& f) const;

    // Scene management behind SceneManager.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool IsRegistered(const std::string& name) const { return builders_.count(name) > 0; }
    AsyncOperation RequestLoad(const std::string& name);
    AsyncOperation RequestUnload(const std::string& name);
    Scene* activeScene() const { return active_; }
    bool SetActiveScene(Scene* scene);
    Scene* FindScene(const std::string& name) const;
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    std::vector<std::function<void(Scene&)>> sceneLoaded;
    std::vector<std::function<void(const std::string&)>> sceneUnloaded;

    // Lifecycle plumbing, used by GameObject, Behaviour and Transform.
    bool lifecycleSuspended() const { return buildDepth_ > 0; }
    void MoveToScene(GameObject* object, Scene* scene);
    void RegisterLive(Behaviour* b);
    void UnregisterLive(Behaviour* b);
    std::size_t liveBehaviourCount() const { return liveCount_; }

private:
    struct SceneOp {
        bool load;
        std::string name;
        AsyncOperation op;
        std::uint64_t requestFrame;
    };
    class BuildScope;

    void ProcessSceneOps();
    void BuildScene(Scene& scene, const SceneBuilder& builder);
    void UnloadScene(Scene* scene);
    void RunPendingStarts();
    template <class F>
    void ForEachLiveBehaviour(F&& call);
    // By index: a hook may add a system (made on first use) while the list is walked.
    template <class F>
    void ForEachSystem(F&& call) {
        for (std::size_t i = 0; i < systems_.size(); ++i) call(systems_[i]);
    }
    void Compact();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* c);
    Scene* TargetScene();
    GameObject* InstantiateTree(const GameObject& original, Transform* parent, bool keepWorldPose,
                                std::map<const Object*, Object*>& copies);
    GameObject* CloneTree(const GameObject& original, Scene* scene, detail::RemapScope& remap,
                          std::map<const Object*, Object*>& copies);

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> dontDestroy_;
    std::unique_ptr<Scene> templates_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    int nextHandle_ = 1;
    std::map<std::string, SceneBuilder> builders_;
    std::vector<SceneOp> sceneOps_;

    std::vector<Behaviour*> live_;
    std::size_t liveCount_ = 0;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    std::vector<System*> systems_;
    std::vector<std::unique_ptr<System>> ownedSystems_;
    int buildDepth_ = 0;
    detail::Scheduler scheduler_;
    World* previous_ = nullptr;
};

template <class T>
T& World::GetOrAddSystem() {
    if (T* found = FindSystem<T>()) return *found;
    auto made = std::make_unique<T>();
    T* raw = made.get();
    ownedSystems_.push_back(std::move(made));
    AddSystem(raw);
    return *raw;
}

template <class T>
T* World::FindSystem() const {
    for (System* s : systems_) {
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
