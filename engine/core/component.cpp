/*
 * Ties components to their GameObject, and passes enabling and coroutine requests on to the
 * engine. SetEnabled calls the Lifecycle only when the object is active and not a template;
 * otherwise just the flag changes. Coroutines are started and stopped by the World's scheduler,
 * while routines_ lists those belonging to one Behaviour.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/world_internal.h"
#include "engine/log/log.h"

namespace engine {

namespace {
const std::string kNoTag = "Untagged";
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::tag() const { return gameObject_ ? gameObject_->tag : kNoTag; }

Behaviour::~Behaviour() {
    if (!routines_.empty()) {
        if (World* w = World::CurrentOrNull()) {
            // Works on a copy, so the loop stays valid even if Stop removes entries from
            // routines_.
            auto copy = routines_;
            for (auto& s : copy) detail::WorldAccess::Routines(*w).Stop(s);
        }
        // Needed even without a World: a state may outlive this object through other handles and
        // must not keep a pointer to it.
        for (auto& s : routines_) s->owner = nullptr;
    }
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    GameObject* go = gameObject();
    if (!go || !go->activeInHierarchy() || go->isTemplate()) return;
    if (value) {
        detail::Lifecycle::EnableBehaviour(this);
    } else {
        detail::Lifecycle::DisableBehaviour(this);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    GameObject* go = gameObject();
    if (!routine.valid()) return {};
    if (!go || !go->activeInHierarchy() || go->destroyRequested()) {
        Debug::LogError(StrFormat("Coroutine couldn't be started because the game object '%s' is inactive!",
                                  go ? go->name.c_str() : "?"));
        return {};
    }
    return Coroutine(detail::WorldAccess::Routines(World::Current()).Start(this, routine.Release()));
}

void Behaviour::StopCoroutine(const Coroutine& routine) {
    // A handle from another behaviour is ignored, so a behaviour can stop only its own routines.
    if (routine.empty() || routine.state()->owner != this) return;
    detail::WorldAccess::Routines(World::Current()).Stop(routine.state());
}

void Behaviour::StopAllCoroutines() {
    if (routines_.empty()) return;
    auto copy = routines_;
    for (auto& s : copy) detail::WorldAccess::Routines(World::Current()).Stop(s);
}

}  // namespace engine
