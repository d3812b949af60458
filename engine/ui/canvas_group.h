#pragma once
// Settings shared by a whole UI subtree: alpha multiplies down the tree, interactable and
// blocksRaycasts are AND-ed down it. A group with ignoreParentGroups starts afresh.
// A disabled group has no effect.
#include "engine/core/component.h"
#include "engine/tween/tween_targets.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Behaviour, public AlphaTweenTarget {
public:
    bool interactable = true;
    // False lets touches through to what lies below the subtree.
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float alpha() const { return alpha_; }
    // Clamped to [0, 1].
    void SetAlpha(float value);

    float GetTweenAlpha() const override { return alpha_; }
    void SetTweenAlpha(float value) override { SetAlpha(value); }

    // What the groups on the object and its ancestors add up to.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const GameObject& object);
    // One object's own groups applied on top of what its parent passes down.
    static Effect Apply(const GameObject& object, Effect inherited);

private:
    float alpha_ = 1.0f;
};

}  // namespace engine
