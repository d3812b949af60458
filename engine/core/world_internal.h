#pragma once
// Internal to the engine: what a World keeps, and the calls its own parts (objects,
// behaviours, transforms, routines) make into it. Only engine sources include this.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scheduler.h"
#include "engine/core/world.h"

namespace engine {

struct World::State {
    explicit State(World& w) : owner(w) {}

    struct SceneOp {
        bool load;
        std::string name;
        AsyncOperation op;
        std::uint64_t requestFrame;
    };

    // Lifecycle calls are held back while a scene is built or a tree is copied,
    // so that every reference is in place before the first Awake.
    class BuildScope {
    public:
        explicit BuildScope(State& s) : s_(s) { ++s_.buildDepth; }
        ~BuildScope() { --s_.buildDepth; }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        State& s_;
    };

    bool lifecycleSuspended() const { return buildDepth > 0; }

    // objects (world_objects.cpp)
    Scene* TargetScene();
    void MoveToScene(GameObject* object, Scene* scene);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* c);
    void FlushDestroys();
    // copies (world_instantiate.cpp)
    GameObject* InstantiateTree(const GameObject& original, Transform* parent, bool keepWorldPose,
                                std::map<const Object*, Object*>& copies);
    GameObject* CloneTree(const GameObject& original, Scene* scene, detail::RemapScope& remap,
                          std::map<const Object*, Object*>& copies);
    // scenes (world_scenes.cpp)
    void ProcessSceneOps();
    void BuildScene(Scene& scene, const SceneBuilder& builder);
    void UnloadScene(Scene* scene);
    // the frame (world_frame.cpp)
    void RegisterLive(Behaviour* b);
    void UnregisterLive(Behaviour* b);
    void RunPendingStarts();
    template <class F>
    void ForEachLiveBehaviour(F&& call);
    void Compact();
    // By index: a hook may add a system (made on first use) while the list is walked.
    template <class F>
    void ForEachSystem(F&& call) {
        for (std::size_t i = 0; i < systems.size(); ++i) call(systems[i]);
    }

    World& owner;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> dontDestroy;
    std::unique_ptr<Scene> templates;
    Scene* active = nullptr;
    Scene* building = nullptr;
    int nextHandle = 1;
    std::map<std::string, SceneBuilder> builders;
    std::vector<SceneOp> sceneOps;

    std::vector<Behaviour*> live;  // emptied slots are null until the next compaction
    std::size_t liveCount = 0;
    std::vector<Ref<Behaviour>> pendingStart;
    std::vector<Ref<GameObject>> pendingDestroy;
    std::vector<Ref<Component>> pendingComponentDestroy;
    std::vector<System*> systems;
    std::vector<std::unique_ptr<System>> ownedSystems;
    int buildDepth = 0;
    detail::Scheduler scheduler;
    World* previous = nullptr;
};

namespace detail {

// The world's plumbing for the objects, behaviours and transforms that live in it.
class WorldAccess {
public:
    static Scheduler& Routines(World& w) { return w.state_->scheduler; }
    static bool LifecycleSuspended(const World& w) { return w.state_->lifecycleSuspended(); }
    static void MoveToScene(World& w, GameObject* object, Scene* scene) { w.state_->MoveToScene(object, scene); }
    static void RegisterLive(World& w, Behaviour* b) { w.state_->RegisterLive(b); }
    static void UnregisterLive(World& w, Behaviour* b) { w.state_->UnregisterLive(b); }
};

}  // namespace detail
}  // namespace engine
