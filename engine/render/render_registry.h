#pragma once
// Internal: the shown lights of the current World, in the order they were shown, and the
// shown mesh renderers (in no set order).
#include <algorithm>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"

namespace engine {

class Light;
class MeshRenderer;

class RenderRegistry final : public System {
public:
    // Made on first use.
    static RenderRegistry& Current();
    // Null when nothing was ever shown in the current World.
    static RenderRegistry* Find();

    std::vector<Ref<Light>> lights;
    // Shown ones only: each removes itself when hidden or destroyed, so plain pointers are safe.
    std::vector<MeshRenderer*> meshes;
};

namespace render_registry {

// Moves the item to the end (dropping destroyed entries on the way).
template <class T>
void Add(std::vector<Ref<T>>& list, T* item) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<T>& r) { return !r || r.get() == item; }),
               list.end());
    list.emplace_back(item);
}

template <class T>
void Remove(std::vector<Ref<T>>& list, T* item) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<T>& r) { return !r || r.get() == item; }),
               list.end());
}

}  // namespace render_registry
}  // namespace engine
