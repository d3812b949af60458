/*
 * Builds an object around its transform, tears its components down, and passes visibility changes
 * and new components on to the lifecycle code. The transform is created first and stays at index
 * 0, so it outlives the other components during destruction.
 */
#include "engine/core/game_object.h"

#include "engine/core/lifecycle.h"
#include "engine/core/scene.h"
#include "engine/core/world_internal.h"

namespace engine {

GameObject::GameObject(std::string objectName) {
    name = std::move(objectName);
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go first, newest first, while the object is still whole.
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

bool GameObject::isTemplate() const { return scene_ && scene_->kind() == Scene::Kind::Templates; }

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    World* world = World::CurrentOrNull();
    // The flag is kept even when no hooks may run.
    if (!world || isTemplate() || detail::WorldAccess::LifecycleSuspended(*world)) return;
    Transform* parent = transform_->parent();
    // A root has no parent to hide it, so its own flag alone decides whether it is shown.
    detail::Lifecycle::Propagate(this, parent ? parent->gameObject()->activeInHierarchy() : true);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, Component::Cloner cloner) {
    c->gameObject_ = this;
    c->cloner_ = cloner;
    components_.push_back(std::move(c));
}

namespace detail {
void OnComponentAttached(Component* c) { Lifecycle::Attach(c); }
}  // namespace detail

}  // namespace engine
