#include "engine/core/world.h"

#include <algorithm>
#include <set>

#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prefs/preferences.h"

namespace engine {

namespace {
World* g_current = nullptr;
}

// Lifecycle calls are held back while a scene is built or a tree is copied,
// so that every reference is in place before the first Awake.
class World::BuildScope {
public:
    explicit BuildScope(World& w) : w_(w) { ++w_.buildDepth_; }
    ~BuildScope() { --w_.buildDepth_; }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    World& w_;
};

// ---------------------------------------------------------------- lifecycle

namespace detail {

void Lifecycle::Propagate(GameObject* object, bool parentActive) {
    bool now = parentActive && object->activeSelf_;
    if (now == object->activeInHierarchy_) return;
    object->activeInHierarchy_ = now;
    if (now) {
        for (std::size_t i = 0; i < object->components_.size() && object->activeInHierarchy_; ++i) {
            auto* b = dynamic_cast<Behaviour*>(object->components_[i].get());
            if (!b) continue;
            if (!b->awoken_) {
                b->awoken_ = true;
                Guarded("Awake", [&] { b->Awake(); });
            }
            if (b->enabled_ && !b->live_ && object->activeInHierarchy_) EnableBehaviour(b);
        }
    } else {
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(object->components_[i].get());
            if (!b) continue;
            DisableBehaviour(b);
            b->StopAllCoroutines();
        }
    }
    std::vector<Transform*> children = object->transform_->children();
    for (Transform* child : children) {
        if (child->parent() == object->transform_) Propagate(child->gameObject(), object->activeInHierarchy_);
    }
}

void Lifecycle::EnableBehaviour(Behaviour* b) {
    if (b->live_) return;
    b->live_ = true;
    World::Current().RegisterLive(b);
    Guarded("OnEnable", [&] { b->OnEnable(); });
}

void Lifecycle::DisableBehaviour(Behaviour* b) {
    if (!b->live_) return;
    b->live_ = false;
    World::Current().UnregisterLive(b);
    Guarded("OnDisable", [&] { b->OnDisable(); });
}

void Lifecycle::Attach(Component* c) {
    World* w = World::CurrentOrNull();
    GameObject* go = c->gameObject();
    if (!w || !go || go->isTemplate() || w->lifecycleSuspended() || !go->activeInHierarchy_) return;
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    if (!b->awoken_) {
        b->awoken_ = true;
        Guarded("Awake", [&] { b->Awake(); });
    }
    if (b->enabled_ && go->activeInHierarchy_) EnableBehaviour(b);
}

void Lifecycle::CallOnDestroy(GameObject* object) {
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object->components_[i].get());
        if (b && b->awoken_) {
            b->awoken_ = false;
            Guarded("OnDestroy", [&] { b->OnDestroy(); });
        }
    }
    std::vector<Transform*> children = object->transform_->children();
    for (Transform* child : children) CallOnDestroy(child->gameObject());
}

}  // namespace detail

using detail::Guarded;
using detail::Lifecycle;

// ---------------------------------------------------------------- world

World::World() : previous_(g_current) {
    g_current = this;
    Time::Reset();
    dontDestroy_ = std::make_unique<Scene>();
    dontDestroy_->name_ = "DontDestroyOnLoad";
    dontDestroy_->kind_ = Scene::Kind::DontDestroyOnLoad;
    dontDestroy_->isLoaded_ = true;
    dontDestroy_->handle_ = -1;
    templates_ = std::make_unique<Scene>();
    templates_->name_ = "Templates";
    templates_->kind_ = Scene::Kind::Templates;
    templates_->handle_ = -2;
}

World::~World() {
    // Scenes first (their behaviours may still call back into the world), templates last.
    while (!scenes_.empty()) UnloadScene(scenes_.back().get());
    UnloadScene(dontDestroy_.get());
    FlushDestroys();
    templates_->objects_.clear();
    scheduler_.Shutdown();
    systems_.clear();
    while (!ownedSystems_.empty()) ownedSystems_.pop_back();  // last made, first gone
    g_current = previous_;
}

World& World::Current() { return *g_current; }
World* World::CurrentOrNull() { return g_current; }

void World::AddSystem(System* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void World::RemoveSystem(System* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

std::vector<Scene*> World::LiveScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) out.push_back(s.get());
    out.push_back(dontDestroy_.get());
    return out;
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateGameObject(const std::string& name, Scene* scene) {
    if (!scene) scene = TargetScene();
    auto owned = std::make_unique<GameObject>(name);
    GameObject* go = owned.get();
    go->scene_ = scene;
    scene->objects_.push_back(std::move(owned));
    if (!lifecycleSuspended() && scene->kind() != Scene::Kind::Templates) go->activeInHierarchy_ = go->activeSelf_;
    return go;
}

GameObject* World::CreateTemplate(const std::string& name) { return CreateGameObject(name, templates_.get()); }

GameObject* World::CloneTree(const GameObject& original, Scene* scene, detail::RemapScope& remap,
                             std::map<const Object*, Object*>& copies) {
    auto owned = std::make_unique<GameObject>(original.name);
    GameObject* copy = owned.get();
    copy->scene_ = scene;
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->activeSelf_ = original.activeSelf_;
    scene->objects_.push_back(std::move(owned));
    remap.Map(original, *copy);
    copies[&original] = copy;

    const Transform* ot = original.transform();
    Transform* ct = copy->transform_;
    ct->localPosition_ = ot->localPosition_;
    ct->localRotation_ = ot->localRotation_;
    ct->localScale_ = ot->localScale_;
    remap.Map(*ot, *ct);
    copies[ot] = ct;

    for (std::size_t i = 1; i < original.components_.size(); ++i) {
        const Component& oc = *original.components_[i];
        Component::Cloner cloner = Lifecycle::ClonerOf(oc);
        if (!cloner) {
            Debug::LogError(StrFormat("Instantiate: a component of '%s' cannot be copied and was left out",
                                      original.name.c_str()));
            continue;
        }
        std::unique_ptr<Component> cc = cloner(oc);
        Component* raw = cc.get();
        copy->AttachComponent(std::move(cc), cloner);
        remap.Map(oc, *raw);
        copies[&oc] = raw;
    }
    for (Transform* child : ot->children()) {
        GameObject* childCopy = CloneTree(*child->gameObject(), scene, remap, copies);
        childCopy->transform_->parent_ = ct;
        ct->children_.push_back(childCopy->transform_);
    }
    return copy;
}

Scene* World::TargetScene() {
    if (building_) return building_;
    if (!active_) {
        // Objects made before any scene exists start an unnamed first scene.
        auto s = std::make_unique<Scene>();
        s->name_ = "Untitled";
        s->handle_ = nextHandle_++;
        s->isLoaded_ = true;
        active_ = s.get();
        scenes_.push_back(std::move(s));
    }
    return active_;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent, bool keepWorldPose) {
    std::map<const Object*, Object*> copies;
    return InstantiateTree(original, parent, keepWorldPose, copies);
}

GameObject* World::InstantiateTree(const GameObject& original, Transform* parent, bool keepWorldPose,
                                   std::map<const Object*, Object*>& copies) {
    if (!original.IsAlive()) return nullptr;
    GameObject* root = nullptr;
    {
        BuildScope build(*this);
        Scene* target = parent ? parent->gameObject()->scene() : TargetScene();
        detail::RemapScope remap;
        root = CloneTree(original, target, remap, copies);
        remap.Apply();
        root->name = original.name + "(Clone)";
        if (parent) {
            root->transform_->parent_ = parent;
            parent->children_.push_back(root->transform_);
            if (keepWorldPose) {
                root->transform_->SetPositionAndRotation(original.transform()->position(),
                                                         original.transform()->rotation());
            }
        } else {
            root->transform_->localPosition_ = original.transform()->position();
            root->transform_->localRotation_ = original.transform()->rotation();
        }
        root->transform_->Touch();  // the copied tree's cached world poses start afresh
    }
    if (!lifecycleSuspended() && !root->isTemplate()) {
        Transform* p = root->transform_->parent();
        Lifecycle::Propagate(root, p ? p->gameObject()->activeInHierarchy_ : true);
    }
    return root;
}

Component* World::InstantiateComponent(const Component& original, Transform* parent, bool keepWorldPose) {
    GameObject* source = original.gameObject();
    if (!source) return nullptr;
    std::map<const Object*, Object*> copies;
    if (!InstantiateTree(*source, parent, keepWorldPose, copies)) return nullptr;
    auto it = copies.find(&original);
    return it == copies.end() ? nullptr : static_cast<Component*>(it->second);
}

void World::Destroy(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->isTemplate()) {
            Debug::LogError(StrFormat("Destroying the template '%s' is not permitted", go->name.c_str()));
            return;
        }
        if (go->destroyRequested_) return;
        std::vector<GameObject*> stack{go};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->destroyRequested_ = true;
            for (Transform* c : g->transform_->children()) stack.push_back(c->gameObject());
        }
        pendingDestroy_.emplace_back(go);
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("Can't destroy a Transform; destroy its game object instead");
            return;
        }
        if (c->gameObject() && c->gameObject()->isTemplate()) {
            Debug::LogError("Destroying a component of a template is not permitted");
            return;
        }
        pendingComponentDestroy_.emplace_back(c);
    }
}

void World::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        Lifecycle::DisableBehaviour(b);
        b->StopAllCoroutines();
        if (b->awoken_) {
            b->awoken_ = false;
            Guarded("OnDestroy", [&] { b->OnDestroy(); });
        }
    }
    Lifecycle::Invalidate(c);
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void World::DestroyNow(GameObject* go) {
    Lifecycle::Propagate(go, false);
    Lifecycle::CallOnDestroy(go);
}

void World::FlushDestroys() {
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& r : comps)
            if (Component* c = r.get()) DestroyComponentNow(c);

        auto objects = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        std::vector<GameObject*> roots;
        for (auto& r : objects)
            if (GameObject* g = r.get()) {
                DestroyNow(g);
                roots.push_back(g);
            }
        std::set<Scene*> touched;
        for (GameObject* g : roots) {
            if (!g->IsAlive()) continue;
            g->transform_->DetachFromParent();
            std::vector<GameObject*> stack{g};
            while (!stack.empty()) {
                GameObject* x = stack.back();
                stack.pop_back();
                for (Transform* c : x->transform_->children()) stack.push_back(c->gameObject());
                for (auto& c : x->components_) Lifecycle::Invalidate(c.get());
                Lifecycle::Invalidate(x);
                touched.insert(x->scene_);
            }
        }
        for (Scene* s : touched) {
            auto& v = s->objects_;
            // Move the dead out before their destructors run, so a destructor sees a consistent scene.
            std::vector<std::unique_ptr<GameObject>> dead;
            auto keep = std::stable_partition(v.begin(), v.end(), [](const auto& o) { return o->IsAlive(); });
            std::move(keep, v.end(), std::back_inserter(dead));
            v.erase(keep, v.end());
            dead.clear();
        }
    }
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->isTemplate()) return;
    GameObject* root = object->transform_->root()->gameObject();
    if (root->scene_ != dontDestroy_.get()) MoveToScene(root, dontDestroy_.get());
}

void World::MoveToScene(GameObject* object, Scene* scene) {
    Scene* from = object->scene_;
    if (from != scene && from) {
        auto& v = from->objects_;
        auto it = std::find_if(v.begin(), v.end(), [object](const auto& p) { return p.get() == object; });
        if (it != v.end()) {
            scene->objects_.push_back(std::move(*it));
            v.erase(it);
        }
        object->scene_ = scene;
    }
    for (Transform* c : object->transform_->children()) MoveToScene(c->gameObject(), scene);
}

void World::RegisterLive(Behaviour* b) {
    Lifecycle::Slot(b) = live_.size();
    live_.push_back(b);
    ++liveCount_;
    if (!Lifecycle::Started(b)) pendingStart_.emplace_back(b);
}

void World::UnregisterLive(Behaviour* b) {
    std::size_t& slot = Lifecycle::Slot(b);
    if (slot < live_.size() && live_[slot] == b) {
        live_[slot] = nullptr;
        --liveCount_;
    }
    slot = SIZE_MAX;
}

void World::Compact() {
    if (liveCount_ == live_.size()) return;
    std::size_t j = 0;
    for (std::size_t i = 0; i < live_.size(); ++i) {
        if (Behaviour* b = live_[i]) {
            live_[j] = b;
            Lifecycle::Slot(b) = j;
            ++j;
        }
    }
    live_.resize(j);
}

template <class F>
void World::ForEachLiveBehaviour(F&& call) {
    const std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = live_[i];
        if (b && Lifecycle::Started(b)) call(b);
    }
    Compact();
}

void World::RunPendingStarts() {
    while (!pendingStart_.empty()) {
        auto list = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& r : list) {
            Behaviour* b = r.get();
            if (!b || Lifecycle::Started(b) || Lifecycle::Slot(b) == SIZE_MAX) continue;
            Lifecycle::MarkStarted(b);
            Guarded("Start", [&] { b->Start(); });
        }
    }
}

// ---------------------------------------------------------------- scenes

Scene* World::LoadFirstScene(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Debug::LogError(StrFormat("Scene '%s' is not registered", name.c_str()));
        return nullptr;
    }
    auto s = std::make_unique<Scene>();
    s->name_ = name;
    s->handle_ = nextHandle_++;
    Scene* scene = s.get();
    scenes_.insert(scenes_.begin(), std::move(s));
    active_ = scene;
    SceneBuilder builder = it->second;
    BuildScene(*scene, builder);
    return scene;
}

void World::RegisterScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

AsyncOperation World::RequestLoad(const std::string& name) {
    AsyncOperation op;
    if (!IsRegistered(name)) {
        Debug::LogError(StrFormat("Scene '%s' couldn't be loaded: it is not registered", name.c_str()));
        op.state_->done = op.state_->failed = true;
        return op;
    }
    sceneOps_.push_back({true, name, op, Time::frameCount});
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
    if (s == scenes_.front().get()) {
        Debug::LogError(StrFormat("Scene '%s' is the first scene and is never unloaded", name.c_str()));
        op.state_->done = op.state_->failed = true;
        return op;
    }
    sceneOps_.push_back({false, name, op, Time::frameCount});
    return op;
}

Scene* World::FindScene(const std::string& name) const {
    for (const auto& s : scenes_)
        if (s->name_ == name && s->isLoaded_) return s.get();
    return nullptr;
}

bool World::SetActiveScene(Scene* scene) {
    bool known = std::any_of(scenes_.begin(), scenes_.end(), [scene](const auto& s) { return s.get() == scene; });
    if (!scene || !known || !scene->isLoaded_) {
        Debug::LogError("SetActiveScene: the scene is not loaded");
        return false;
    }
    active_ = scene;
    return true;
}

void World::BuildScene(Scene& scene, const SceneBuilder& builder) {
    const std::size_t keptBefore = dontDestroy_->objects_.size();
    {
        BuildScope build(*this);
        Scene* previous = building_;
        building_ = &scene;
        Guarded("Scene builder", [&] { builder(scene); });
        building_ = previous;
    }
    scene.isLoaded_ = true;
    if (lifecycleSuspended()) return;
    // Wake what the builder made, including objects it already marked to be kept across loads.
    std::vector<Ref<GameObject>> roots;
    for (GameObject* root : scene.GetRootGameObjects()) roots.emplace_back(root);
    for (std::size_t i = keptBefore; i < dontDestroy_->objects_.size(); ++i) {
        GameObject* o = dontDestroy_->objects_[i].get();
        if (!o->transform()->parent()) roots.emplace_back(o);
    }
    for (auto& r : roots)
        if (GameObject* g = r.get()) Lifecycle::Propagate(g, true);
}

void World::UnloadScene(Scene* scene) {
    if (!scene) return;
    std::vector<GameObject*> roots = scene->GetRootGameObjects();
    for (GameObject* r : roots) Lifecycle::Propagate(r, false);
    for (GameObject* r : roots)
        if (r->IsAlive()) Lifecycle::CallOnDestroy(r);
    for (auto& o : scene->objects_) {
        for (auto& c : o->components_) Lifecycle::Invalidate(c.get());
        Lifecycle::Invalidate(o.get());
    }
    auto dead = std::move(scene->objects_);
    scene->objects_.clear();
    dead.clear();
    scene->isLoaded_ = false;
    if (scene->kind_ != Scene::Kind::Normal) return;
    std::string name = scene->name_;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [scene](const auto& s) { return s.get() == scene; });
    std::unique_ptr<Scene> owned;
    if (it != scenes_.end()) {
        owned = std::move(*it);
        scenes_.erase(it);
    }
    if (active_ == scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    for (auto& cb : sceneUnloaded) Guarded("sceneUnloaded", [&] { cb(name); });
}

void World::ProcessSceneOps() {
    if (sceneOps_.empty()) return;
    std::vector<SceneOp> due;
    std::vector<SceneOp> later;
    for (auto& op : sceneOps_) (op.requestFrame < Time::frameCount ? due : later).push_back(std::move(op));
    sceneOps_ = std::move(later);
    for (SceneOp& op : due) {
        if (op.load) {
            auto s = std::make_unique<Scene>();
            s->name_ = op.name;
            s->handle_ = nextHandle_++;
            Scene* scene = s.get();
            scenes_.push_back(std::move(s));
            if (!active_) active_ = scene;
            BuildScene(*scene, builders_[op.name]);
            op.op.state_->done = true;
            for (auto& cb : sceneLoaded) Guarded("sceneLoaded", [&] { cb(*scene); });
        } else {
            Scene* s = FindScene(op.name);
            if (s && s != scenes_.front().get()) {
                UnloadScene(s);
            } else {
                op.op.state_->failed = true;
            }
            op.op.state_->done = true;
        }
    }
}

// ---------------------------------------------------------------- frame loop

void World::Frame(double realDelta) {
    if (!(realDelta >= 0)) realDelta = 0;
    ++Time::frameCount;
    Time::realtimeSinceStartupAsDouble += realDelta;
    Time::unscaledTimeAsDouble += realDelta;
    Time::realtimeSinceStartup = static_cast<float>(Time::realtimeSinceStartupAsDouble);
    Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);
    Time::unscaledDeltaTime = static_cast<float>(realDelta);
    const double scale = Time::timeScale > 0 ? Time::timeScale : 0.0;
    const double dt = std::min(realDelta, static_cast<double>(Time::maximumDeltaTime)) * scale;
    Time::timeAsDouble += dt;
    Time::time = static_cast<float>(Time::timeAsDouble);
    Time::deltaTime = static_cast<float>(dt);

    ForEachSystem([&](System* s) { s->OnFrameStart(); });
    ProcessSceneOps();
    RunPendingStarts();

    const double fdt = Time::fixedDeltaTime > 0 ? Time::fixedDeltaTime : 0.02;
    while (Time::timeScale > 0 && Time::fixedTimeAsDouble + fdt <= Time::timeAsDouble + 1e-9) {
        Time::fixedTimeAsDouble += fdt;
        Time::fixedTime = static_cast<float>(Time::fixedTimeAsDouble);
        Time::inFixedTimeStep = true;
        Time::deltaTime = static_cast<float>(fdt);
        Time::time = Time::fixedTime;
        RunPendingStarts();
        ForEachLiveBehaviour([](Behaviour* b) { Guarded("FixedUpdate", [&] { b->FixedUpdate(); }); });
        ForEachSystem([&](System* s) { s->OnFixedStep(static_cast<float>(fdt)); });
        scheduler_.ResumeFixedUpdate();
        Time::inFixedTimeStep = false;
        Time::deltaTime = static_cast<float>(dt);
        Time::time = static_cast<float>(Time::timeAsDouble);
    }

    RunPendingStarts();
    ForEachLiveBehaviour([](Behaviour* b) { Guarded("Update", [&] { b->Update(); }); });
    ForEachSystem([&](System* s) { s->OnUpdate(); });
    scheduler_.ResumeFramePhase(Time::frameCount, Time::timeAsDouble, Time::realtimeSinceStartupAsDouble);
    ForEachLiveBehaviour([](Behaviour* b) { Guarded("LateUpdate", [&] { b->LateUpdate(); }); });
    ForEachSystem([&](System* s) { s->OnDraw(); });
    scheduler_.ResumeEndOfFrame();
    FlushDestroys();
    ForEachSystem([&](System* s) { s->OnFrameEnd(); });
    // Last, so that whatever the frame wrote (destroys included) is saved with it.
    PlayerPrefs::Commit(CommitMode::Frame);
}

void World::NotifyFocus(bool hasFocus) {
    ForEachLiveBehaviour([&](Behaviour* b) {
        Guarded("OnApplicationFocus", [&] { b->OnApplicationFocus(hasFocus); });
        Guarded("OnApplicationPause", [&] { b->OnApplicationPause(!hasFocus); });
    });
    ForEachSystem([&](System* s) { s->OnFocusChanged(hasFocus); });
    // A game that loses focus may never get it back (the phone kills it): save for good now.
    if (!hasFocus) PlayerPrefs::Commit(CommitMode::Durable);
}

void World::NotifyQuit() {
    ForEachLiveBehaviour([](Behaviour* b) { Guarded("OnApplicationQuit", [&] { b->OnApplicationQuit(); }); });
    ForEachSystem([&](System* s) { s->OnQuit(); });
    PlayerPrefs::Commit(CommitMode::Durable);
}

}  // namespace engine
