/*
 * Enabled lights list themselves in the render registry, and the first active one serves as main
 * light.
 */
#include "engine/render/light.h"

#include "engine/render/render_registry.h"

namespace engine {

Light* Light::main() {
    RenderRegistry* reg = RenderRegistry::Find();
    if (!reg) return nullptr;
    for (const Ref<Light>& l : reg->lights)
        if (l && l->isActiveAndEnabled()) return l.get();
    return nullptr;
}

void Light::OnEnable() { render_registry::Add(RenderRegistry::Current().lights, this); }
void Light::OnDisable() {
    // Without a registry there is no list to leave.
    if (RenderRegistry* reg = RenderRegistry::Find()) render_registry::Remove(reg->lights, this);
}

}  // namespace engine
