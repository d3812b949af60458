// Copies of objects and templates: the tree is cloned with every reference inside it
// pointed at the copy, then woken as a whole.
#include <map>

#include "engine/core/lifecycle.h"
#include "engine/core/world_internal.h"
#include "engine/log/log.h"

namespace engine {

using detail::Lifecycle;

// Clones a game object with its components and children, then wakes the copy. CloneTree walks the
// original depth first and records each original with its copy, both for the remap and in the
// copies map. InstantiateTree applies the remap once the whole tree exists, places the root, and
// propagates activation only after its build scope has closed. InstantiateComponent uses the
// copies map afterwards to find the counterpart of the component it was given.
GameObject* World::Instantiate(const GameObject& original, Transform* parent, bool keepWorldPose) {
    std::map<const Object*, Object*> copies;
    return state_->InstantiateTree(original, parent, keepWorldPose, copies);
}

// Copies the whole tree of the component's object, not the component alone. A component that
// CloneTree left out has no entry in the map, so the result is then null although the tree was
// made.
Component* World::InstantiateComponent(const Component& original, Transform* parent, bool keepWorldPose) {
    GameObject* source = original.gameObject();
    if (!source) return nullptr;
    std::map<const Object*, Object*> copies;
    if (!state_->InstantiateTree(*source, parent, keepWorldPose, copies)) return nullptr;
    auto it = copies.find(&original);
    return it == copies.end() ? nullptr : static_cast<Component*>(it->second);
}

GameObject* World::State::InstantiateTree(const GameObject& original, Transform* parent, bool keepWorldPose,
                                          std::map<const Object*, Object*>& copies) {
    if (!original.IsAlive()) return nullptr;
    GameObject* root = nullptr;
    {
        BuildScope build(*this);
        // A parent decides the scene, so the copy never sits in a different scene from the object
        // it hangs under.
        Scene* target = parent ? parent->gameObject()->scene() : TargetScene();
        detail::RemapScope remap;
        root = CloneTree(original, target, remap, copies);
        remap.Apply();
        root->name = original.name + "(Clone)";
        if (parent) {
            root->transform_->parent_ = parent;
            parent->children_.push_back(root->transform_);
            // Without keepWorldPose the copied local values stand: a root at local (1,0,0) put
            // under an unrotated, unscaled parent at (10,0,0) ends up at (11,0,0).
            if (keepWorldPose) {
                root->transform_->SetPositionAndRotation(original.transform()->position(),
                                                         original.transform()->rotation());
            }
        } else {
            // With no parent, local and world pose are the same, so the original's world pose is
            // written here. Scale keeps the original's local value.
            root->transform_->localPosition_ = original.transform()->position();
            root->transform_->localRotation_ = original.transform()->rotation();
        }
        root->transform_->Touch();  // the copied tree's cached world poses start afresh
    }
    // Inside an outer build the copy is left asleep; BuildScene wakes its scene's roots once the
    // builder has returned.
    if (!lifecycleSuspended() && !root->isTemplate()) {
        Transform* p = root->transform_->parent();
        Lifecycle::Propagate(root, p ? p->gameObject()->activeInHierarchy_ : true);
    }
    return root;
}

GameObject* World::State::CloneTree(const GameObject& original, Scene* scene, detail::RemapScope& remap,
                                    std::map<const Object*, Object*>& copies) {
    auto owned = std::make_unique<GameObject>(original.name);
    GameObject* copy = owned.get();
    copy->scene_ = scene;
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->activeSelf_ = original.activeSelf_;
    scene->objects_.push_back(std::move(owned));
    remap.Map(original, *copy);
    copies[&original] = copy;

    const Transform* ot = original.transform();
    Transform* ct = copy->transform_;
    ct->localPosition_ = ot->localPosition_;
    ct->localRotation_ = ot->localRotation_;
    ct->localScale_ = ot->localScale_;
    remap.Map(*ot, *ct);
    copies[ot] = ct;

    // Starts at 1 because the transform, already copied field by field above, takes the first
    // slot.
    for (std::size_t i = 1; i < original.components_.size(); ++i) {
        const Component& oc = *original.components_[i];
        Component::Cloner cloner = Lifecycle::ClonerOf(oc);
        if (!cloner) {
            Debug::LogError(StrFormat("Instantiate: a component of '%s' cannot be copied and was left out",
                                      original.name.c_str()));
            continue;
        }
        std::unique_ptr<Component> cc = cloner(oc);
        Component* raw = cc.get();
        copy->AttachComponent(std::move(cc), cloner);
        remap.Map(oc, *raw);
        copies[&oc] = raw;
    }
    // Visiting children in list order and appending each copy keeps the sibling order of the
    // original.
    for (Transform* child : ot->children()) {
        GameObject* childCopy = CloneTree(*child->gameObject(), scene, remap, copies);
        childCopy->transform_->parent_ = ct;
        ct->children_.push_back(childCopy->transform_);
    }
    return copy;
}

}  // namespace engine
