/*
 * Looks the registry up in the current World; Find also gives null when there is no World.
 */
#include "engine/render/render_registry.h"

#include "engine/core/world.h"

namespace engine {

RenderRegistry& RenderRegistry::Current() { return World::Current().GetOrAddSystem<RenderRegistry>(); }

RenderRegistry* RenderRegistry::Find() {
    World* w = World::CurrentOrNull();
    return w ? w->FindSystem<RenderRegistry>() : nullptr;
}

}  // namespace engine
