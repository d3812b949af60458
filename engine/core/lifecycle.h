#pragma once
// Internal: the lifecycle calls that follow shows, hides, attaches and destroys.
#include "engine/core/game_object.h"
#include "engine/core/guarded.h"

namespace engine::detail {

class Lifecycle {
public:
    // Brings the subtree's activeInHierarchy up to date, calling Awake/OnEnable/OnDisable.
    static void Propagate(GameObject* object, bool parentActive);
    static void EnableBehaviour(Behaviour* b);
    static void DisableBehaviour(Behaviour* b);
    static void Attach(Component* c);
    static void CallOnDestroy(GameObject* object);
    static void Invalidate(Object* o) { o->Invalidate(); }
    static bool Started(const Behaviour* b) { return b->started_; }
    static void MarkStarted(Behaviour* b) { b->started_ = true; }
    static std::size_t& Slot(Behaviour* b) { return b->slot_; }
    static bool& DestroyFlag(GameObject* o) { return o->destroyRequested_; }
    static Component::Cloner ClonerOf(const Component& c) { return c.cloner_; }
};

}  // namespace engine::detail
