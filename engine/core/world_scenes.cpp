// Scenes: registered builders, loads and unloads carried out on the next frame, the active scene.
#include <algorithm>

#include "engine/core/lifecycle.h"
#include "engine/core/time.h"
#include "engine/core/world_internal.h"
#include "engine/log/log.h"

namespace engine {

using detail::Guarded;
using detail::Lifecycle;

// Keeps the list of scenes and fills or empties them. The first scene is built at once, while
// later loads and unloads are queued and carried out by ProcessSceneOps in a frame after the
// request. BuildScene runs the registered builder with lifecycle calls held back, then wakes the
// finished roots. UnloadScene runs the closing hooks, frees the objects and drops the scene from
// the list. Requests report their outcome through the done and failed flags of their operation.
Scene* World::LoadFirstScene(const std::string& name) {
    auto it = state_->builders.find(name);
    if (it == state_->builders.end()) {
        Debug::LogError(StrFormat("Scene '%s' is not registered", name.c_str()));
        return nullptr;
    }
    auto s = std::make_unique<Scene>();
    s->name_ = name;
    s->handle_ = state_->nextHandle++;
    Scene* scene = s.get();
    // Goes to the front even if other scenes exist, because the unload checks recognise the first
    // scene by its position.
    state_->scenes.insert(state_->scenes.begin(), std::move(s));
    state_->active = scene;
    // A copy, so registering the same name again from inside the builder can't replace the
    // function while it runs.
    SceneBuilder builder = it->second;
    state_->BuildScene(*scene, builder);
    return scene;
}

void World::RegisterScene(const std::string& name, SceneBuilder builder) { state_->builders[name] = std::move(builder); }

bool World::IsRegistered(const std::string& name) const { return state_->builders.count(name) > 0; }

AsyncOperation World::RequestLoad(const std::string& name) {
    AsyncOperation op;
    if (!IsRegistered(name)) {
        Debug::LogError(StrFormat("Scene '%s' couldn't be loaded: it is not registered", name.c_str()));
        // Marked done as well as failed, so a caller waiting for completion doesn't wait forever.
        op.state_->done = op.state_->failed = true;
        return op;
    }
    state_->sceneOps.push_back({true, name, op, Time::frameCount});
    return op;
}

AsyncOperation World::RequestUnload(const std::string& name) {
    AsyncOperation op;
    Scene* s = FindScene(name);
    if (!s) {
        Debug::LogError(StrFormat("Scene '%s' couldn't be unloaded: it is not loaded", name.c_str()));
        op.state_->done = op.state_->failed = true;
        return op;
    }
    if (s == state_->scenes.front().get()) {
        Debug::LogError(StrFormat("Scene '%s' is the first scene and is never unloaded", name.c_str()));
        op.state_->done = op.state_->failed = true;
        return op;
    }
    state_->sceneOps.push_back({false, name, op, Time::frameCount});
    return op;
}

// A scene still being built is not found, since isLoaded_ is set only after its builder returns.
// If a name is loaded twice, the one earlier in the list is returned.
Scene* World::FindScene(const std::string& name) const {
    for (const auto& s : state_->scenes)
        if (s->name_ == name && s->isLoaded_) return s.get();
    return nullptr;
}

Scene* World::activeScene() const { return state_->active; }

bool World::SetActiveScene(Scene* scene) {
    const auto& list = state_->scenes;
    // Compares addresses only; an unknown pointer is rejected before isLoaded_ would be read
    // through it.
    bool known = std::any_of(list.begin(), list.end(), [scene](const auto& s) { return s.get() == scene; });
    if (!scene || !known || !scene->isLoaded_) {
        Debug::LogError("SetActiveScene: the scene is not loaded");
        return false;
    }
    state_->active = scene;
    return true;
}

const std::vector<std::unique_ptr<Scene>>& World::scenes() const { return state_->scenes; }

void World::State::BuildScene(Scene& scene, const SceneBuilder& builder) {
    // Objects the builder moves to the kept scene are appended, so this size marks where they
    // begin: with 3 before and 5 after, indices 3 and 4 are looked at below.
    const std::size_t keptBefore = dontDestroy->objects_.size();
    {
        BuildScope build(*this);
        // Saved and restored so that a nested build gives the target back to the outer scene.
        Scene* outer = building;
        building = &scene;
        Guarded("Scene builder", [&] { builder(scene); });
        building = outer;
    }
    scene.isLoaded_ = true;
    if (lifecycleSuspended()) return;
    // Wake what the builder made, including objects it already marked to be kept across loads.
    std::vector<Ref<GameObject>> roots;
    // Held as Refs because waking one root may destroy another before its turn.
    for (GameObject* root : scene.GetRootGameObjects()) roots.emplace_back(root);
    for (std::size_t i = keptBefore; i < dontDestroy->objects_.size(); ++i) {
        GameObject* o = dontDestroy->objects_[i].get();
        if (!o->transform()->parent()) roots.emplace_back(o);
    }
    for (auto& r : roots)
        if (GameObject* g = r.get()) Lifecycle::Propagate(g, true);
}

// Every root is deactivated before the first OnDestroy runs, and everything is invalidated before
// anything is freed.
void World::State::UnloadScene(Scene* scene) {
    if (!scene) return;
    std::vector<GameObject*> roots = scene->GetRootGameObjects();
    for (GameObject* r : roots) Lifecycle::Propagate(r, false);
    for (GameObject* r : roots)
        if (r->IsAlive()) Lifecycle::CallOnDestroy(r);
    for (auto& o : scene->objects_) {
        for (auto& c : o->components_) Lifecycle::Invalidate(c.get());
        Lifecycle::Invalidate(o.get());
    }
    // The list is emptied before the destructors run, so none of them finds half-destroyed objects
    // in the scene.
    auto dead = std::move(scene->objects_);
    scene->objects_.clear();
    dead.clear();
    scene->isLoaded_ = false;
    // Scenes of another kind are emptied but stay in place; only normal ones leave the list and
    // are announced.
    if (scene->kind_ != Scene::Kind::Normal) return;
    std::string name = scene->name_;
    auto it = std::find_if(scenes.begin(), scenes.end(), [scene](const auto& s) { return s.get() == scene; });
    // Holds the scene until the function returns, so the pointer stays valid after its slot is
    // erased.
    std::unique_ptr<Scene> owned;
    if (it != scenes.end()) {
        owned = std::move(*it);
        scenes.erase(it);
    }
    if (active == scene) active = scenes.empty() ? nullptr : scenes.front().get();
    for (auto& cb : owner.sceneUnloaded) Guarded("sceneUnloaded", [&] { cb(name); });
}

void World::State::ProcessSceneOps() {
    if (sceneOps.empty()) return;
    std::vector<SceneOp> due;
    std::vector<SceneOp> later;
    // A request waits for a later frame: one made in frame 10 fails 10 < 10 and is kept, then runs
    // in frame 11. Both lists keep the order of the requests.
    for (auto& op : sceneOps) (op.requestFrame < Time::frameCount ? due : later).push_back(std::move(op));
    // Put back before any operation runs, so requests made by builders or callbacks join the queue
    // and not the list being walked.
    sceneOps = std::move(later);
    for (SceneOp& op : due) {
        if (op.load) {
            auto s = std::make_unique<Scene>();
            s->name_ = op.name;
            s->handle_ = nextHandle++;
            Scene* scene = s.get();
            scenes.push_back(std::move(s));
            if (!active) active = scene;
            BuildScene(*scene, builders[op.name]);
            // Set before the callbacks, so they already see the load as finished.
            op.op.state_->done = true;
            for (auto& cb : owner.sceneLoaded) Guarded("sceneLoaded", [&] { cb(*scene); });
        } else {
            // Looked up again because an earlier operation may have removed it: of two unload
            // requests for one loaded scene, the second finds nothing and ends as failed and done.
            Scene* s = owner.FindScene(op.name);
            if (s && s != scenes.front().get()) {
                UnloadScene(s);
            } else {
                op.op.state_->failed = true;
            }
            op.op.state_->done = true;
        }
    }
}

}  // namespace engine
