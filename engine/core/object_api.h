#pragma once
// The engine's object functions, on the current World.
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {

inline GameObject* CreateGameObject(const std::string& name = "GameObject") {
    return World::Current().CreateGameObject(name);
}
// An inactive tree kept outside the scenes, to be copied with Instantiate.
inline GameObject* CreateTemplate(const std::string& name) { return World::Current().CreateTemplate(name); }

// Copies the tree; references inside the copied tree are re-pointed to the copy.
inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr) {
    return World::Current().Instantiate(original, parent, false);
}
inline GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               Transform* parent = nullptr) {
    GameObject* copy = World::Current().Instantiate(original, parent, false);
    if (copy) copy->transform()->SetPositionAndRotation(position, rotation);
    return copy;
}
// Copies the component's whole object and returns the copy's matching component.
template <class T>
T* Instantiate(const T& original, Transform* parent = nullptr) {
    return static_cast<T*>(World::Current().InstantiateComponent(original, parent, false));
}

// Deferred to the end of the frame.
inline void Destroy(Object* object) { World::Current().Destroy(object); }
inline void DontDestroyOnLoad(GameObject* object) { World::Current().DontDestroyOnLoad(object); }

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    World::Current().ForEachLiveObject([&](GameObject* o) {
        if (found || (!includeInactive && !o->activeInHierarchy())) return;
        found = o->GetComponent<T>();
    });
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    World::Current().ForEachLiveObject([&](GameObject* o) {
        if (!includeInactive && !o->activeInHierarchy()) return;
        for (T* c : o->GetComponents<T>()) out.push_back(c);
    });
    return out;
}

}  // namespace engine
