/*
 * Owns a list of components, finds them by type, and tracks whether the object is shown.
 * AddComponent builds a component, hands it to the list, then lets the lifecycle code run its
 * hooks. The searches cast each component to the wanted type, looking at the object itself first
 * and then down through the transform's children or up through its parents. activeSelf_ is the
 * object's own wish, while activeInHierarchy_ also takes in the parents and is kept up to date by
 * the lifecycle code.
 */
#pragma once
// A scene object: name, tag, layer, shown/hidden state, a transform and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

namespace detail {
class Lifecycle;
}

class GameObject final : public Object {
public:
    explicit GameObject(std::string objectName = "GameObject");
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    // Templates sit outside every loaded scene and never receive lifecycle calls.
    bool isTemplate() const;
    bool CompareTag(const std::string& t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Shows or hides the object; OnEnable/OnDisable follow and hiding stops its routines.
    void SetActive(bool value);
    bool destroyRequested() const { return destroyRequested_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    // The cast also matches base classes of a component, and the first match in attach order wins,
    // whether or not the object is shown.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class detail::Lifecycle;
    friend class Scene;
    friend class Transform;
    friend class World;
    void AttachComponent(std::unique_ptr<Component> c, Component::Cloner cloner);

    // Points at the component held at index 0 of components_, which owns it.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    // Starts false so that the first pass under a shown parent sees a change and runs Awake and
    // OnEnable.
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
};

namespace detail {
// Runs the lifecycle calls of a component that was just attached.
void OnComponentAttached(Component* c);
}  // namespace detail

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Component::Cloner cloner = nullptr;
    // The captureless lambda remembers T, so a copy can later be made from a plain Component
    // reference. Types that cannot be copied keep a null cloner.
    if constexpr (std::is_copy_constructible_v<T>) {
        cloner = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
    }
    // Attaching comes before the hooks, so Awake already finds its object and its place in the
    // list. raw is taken earlier because the move empties owned.
    AttachComponent(std::move(owned), cloner);
    detail::OnComponentAttached(raw);
    return raw;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // A hidden object ends the search for its whole branch. Templates are let through, so they can
    // be searched without includeInactive.
    if (!includeInactive && !activeInHierarchy_ && !isTemplate()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children()) {
        if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_ && !isTemplate()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    // Depth first: if A has children B and C, and B has child D, the matches come in the order A,
    // B, D, C.
    for (Transform* child : transform_->children()) {
        for (T* t : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Starts at the object itself and, unlike the downward searches, does not check whether
    // anything is shown.
    for (const Transform* t = transform_; t; t = t->parent()) {
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    }
    return nullptr;
}

// Defined here because it needs the full GameObject type. A component not yet attached finds
// nothing.
template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace engine
