// Making objects, destroying them at the end of the frame, and moving them between scenes.
#include <algorithm>
#include <iterator>
#include <set>

#include "engine/core/lifecycle.h"
#include "engine/core/world_internal.h"
#include "engine/log/log.h"

namespace engine {

using detail::Guarded;
using detail::Lifecycle;

// Creates game objects inside the scene that owns them, and removes them in two steps. Destroy
// only marks and queues; FlushDestroys later runs the hooks, detaches and invalidates the trees,
// and finally frees the memory. It repeats until both queues are empty, so destroys requested by a
// hook are carried out in the same flush. MoveToScene hands ownership from one scene's list to
// another's without changing an object's address.
GameObject* World::CreateGameObject(const std::string& name, Scene* scene) {
    if (!scene) scene = state_->TargetScene();
    auto owned = std::make_unique<GameObject>(name);
    GameObject* go = owned.get();
    go->scene_ = scene;
    scene->objects_.push_back(std::move(owned));
    // A new object has no parent, so its own flag alone decides. During a build this is skipped,
    // and activation is propagated after the build instead.
    if (!state_->lifecycleSuspended() && scene->kind() != Scene::Kind::Templates) go->activeInHierarchy_ = go->activeSelf_;
    return go;
}

GameObject* World::CreateTemplate(const std::string& name) { return CreateGameObject(name, state_->templates.get()); }

// The scene being built comes before the active one, so what a builder creates lands in its own
// scene even while another is active.
Scene* World::State::TargetScene() {
    if (building) return building;
    if (!active) {
        // Objects made before any scene exists start an unnamed first scene.
        auto s = std::make_unique<Scene>();
        s->name_ = "Untitled";
        s->handle_ = nextHandle++;
        s->isLoaded_ = true;
        active = s.get();
        scenes.push_back(std::move(s));
    }
    return active;
}

void World::Destroy(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->isTemplate()) {
            Debug::LogError(StrFormat("Destroying the template '%s' is not permitted", go->name.c_str()));
            return;
        }
        // Marking covers the whole subtree, so a repeated request, or one for a child of an object
        // already marked, ends here without a second queue entry.
        if (go->destroyRequested_) return;
        std::vector<GameObject*> stack{go};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            // Set at once, although the object stays alive until the flush, so ForEachLiveObject
            // skips it from now on.
            g->destroyRequested_ = true;
            for (Transform* c : g->transform_->children()) stack.push_back(c->gameObject());
        }
        state_->pendingDestroy.emplace_back(go);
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
        // Component requests are not filtered for repeats; the flush checks each Ref before using
        // it.
        state_->pendingComponentDestroy.emplace_back(c);
    }
}

void World::FlushDestroys() { state_->FlushDestroys(); }

// Order matters: the behaviour is disabled and its routines stopped before OnDestroy runs, and the
// component is invalidated before the erase frees it. OnDestroy is called only if the behaviour
// was awoken, and the flag is cleared first so that it can't be called twice.
void World::State::DestroyComponentNow(Component* c) {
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

void World::State::DestroyNow(GameObject* go) {
    Lifecycle::Propagate(go, false);
    Lifecycle::CallOnDestroy(go);
}

void World::State::FlushDestroys() {
    while (!pendingDestroy.empty() || !pendingComponentDestroy.empty()) {
        // The queue is moved to a local list because hooks may call Destroy, and appending to the
        // list being walked would invalidate the iteration.
        auto comps = std::move(pendingComponentDestroy);
        pendingComponentDestroy.clear();
        for (auto& r : comps)
            if (Component* c = r.get()) DestroyComponentNow(c);

        auto objects = std::move(pendingDestroy);
        pendingDestroy.clear();
        std::vector<GameObject*> roots;
        for (auto& r : objects)
            if (GameObject* g = r.get()) {
                // Hooks run for the whole batch before any of its trees is taken apart, so an
                // OnDestroy can still reach the other objects queued with it.
                DestroyNow(g);
                roots.push_back(g);
            }
        std::set<Scene*> touched;
        for (GameObject* g : roots) {
            // A child and its parent can both be queued if the child was requested first.
            // Whichever is handled first, a tree already invalidated with its ancestor is passed
            // over here.
            if (!g->IsAlive()) continue;
            // Unlinks the root from a parent that may survive, which would otherwise keep a
            // pointer to a freed transform.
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
            // Survivors keep their order: with B dead, the list A, B, C becomes A, C. Collecting
            // scenes in a set means one pass per scene, however many objects died in it.
            auto keep = std::stable_partition(v.begin(), v.end(), [](const auto& o) { return o->IsAlive(); });
            std::move(keep, v.end(), std::back_inserter(dead));
            v.erase(keep, v.end());
            dead.clear();
        }
    }
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->isTemplate()) return;
    // The whole tree moves, so passing a child also keeps its root and siblings across loads.
    GameObject* root = object->transform_->root()->gameObject();
    if (root->scene_ != state_->dontDestroy.get()) state_->MoveToScene(root, state_->dontDestroy.get());
}

void World::State::MoveToScene(GameObject* object, Scene* scene) {
    Scene* from = object->scene_;
    if (from != scene && from) {
        auto& v = from->objects_;
        auto it = std::find_if(v.begin(), v.end(), [object](const auto& p) { return p.get() == object; });
        if (it != v.end()) {
            // Only the owning pointer moves, so raw pointers to the object stay valid. It must be
            // moved out before the erase, which would otherwise delete the object.
            scene->objects_.push_back(std::move(*it));
            v.erase(it);
        }
        object->scene_ = scene;
    }
    for (Transform* c : object->transform_->children()) MoveToScene(c->gameObject(), scene);
}

}  // namespace engine
