// Awake, OnEnable, OnDisable and OnDestroy as objects are shown, hidden, attached and destroyed.
#include "engine/core/lifecycle.h"

#include "engine/core/world_internal.h"

namespace engine::detail {

void Lifecycle::Propagate(GameObject* object, bool parentActive) {
    bool now = parentActive && object->activeSelf_;
    // An unchanged state ends the walk here, since the children depend on this object only through
    // this flag.
    if (now == object->activeInHierarchy_) return;
    object->activeInHierarchy_ = now;
    if (now) {
        // The size is read again each turn because a hook may add components, and the loop stops
        // if a hook hides the object.
        for (std::size_t i = 0; i < object->components_.size() && object->activeInHierarchy_; ++i) {
            auto* b = dynamic_cast<Behaviour*>(object->components_[i].get());
            if (!b) continue;
            if (!b->awoken_) {
                // Marked before the call, so a nested pass started from Awake cannot call it a
                // second time.
                b->awoken_ = true;
                Guarded("Awake", [&] { b->Awake(); });
            }
            // Checked again because Awake may have disabled the behaviour or hidden the object.
            if (b->enabled_ && !b->live_ && object->activeInHierarchy_) EnableBehaviour(b);
        }
    } else {
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(object->components_[i].get());
            if (!b) continue;
            // Does nothing for a behaviour that is not live, but its routines are stopped below
            // either way.
            DisableBehaviour(b);
            b->StopAllCoroutines();
        }
    }
    // Works on a copy because hooks can move children about. A child that has left this parent is
    // skipped, and the flag is read afresh in case a hook changed it.
    std::vector<Transform*> children = object->transform_->children();
    for (Transform* child : children) {
        if (child->parent() == object->transform_) Propagate(child->gameObject(), object->activeInHierarchy_);
    }
}

void Lifecycle::EnableBehaviour(Behaviour* b) {
    if (b->live_) return;
    // Set before OnEnable runs, so disabling from inside that hook finds a live behaviour and
    // undoes the registration.
    b->live_ = true;
    WorldAccess::RegisterLive(World::Current(), b);
    Guarded("OnEnable", [&] { b->OnEnable(); });
}

void Lifecycle::DisableBehaviour(Behaviour* b) {
    if (!b->live_) return;
    b->live_ = false;
    WorldAccess::UnregisterLive(World::Current(), b);
    Guarded("OnDisable", [&] { b->OnDisable(); });
}

void Lifecycle::Attach(Component* c) {
    World* w = World::CurrentOrNull();
    GameObject* go = c->gameObject();
    // On a hidden object Awake is left to the Propagate call that first shows it.
    if (!w || !go || go->isTemplate() || WorldAccess::LifecycleSuspended(*w) || !go->activeInHierarchy_) return;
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
            // Cleared first, so OnDestroy runs once at most for each Awake, and a behaviour that
            // never woke gets none.
            b->awoken_ = false;
            Guarded("OnDestroy", [&] { b->OnDestroy(); });
        }
    }
    std::vector<Transform*> children = object->transform_->children();
    for (Transform* child : children) CallOnDestroy(child->gameObject());
}

}  // namespace engine::detail
