#include "game/autoplay/scene_watch.h"

#include "engine/core/world.h"

bool SceneWatch::Changed() {
    const engine::World* world = engine::World::CurrentOrNull();
    // Handles are never reused, so the same list means the same scenes.
    now_.clear();
    if (world)
        for (const auto& s : world->scenes())
            if (s->isLoaded()) now_.push_back(s->handle());
    const bool changed = !seen_ || world != world_ || now_ != handles_;
    seen_ = true;
    world_ = world;
    handles_.swap(now_);
    return changed;
}
