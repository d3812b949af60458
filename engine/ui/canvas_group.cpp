/*
 * Folds the canvas groups along an object's ancestry into one effect. EffectOn walks from the top
 * of the tree down, feeding each object's result into Apply for the next.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

void CanvasGroup::SetAlpha(float value) { alpha_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

CanvasGroup::Effect CanvasGroup::Apply(const GameObject& object, Effect inherited) {
    for (const auto& c : object.components()) {
        auto* g = dynamic_cast<const CanvasGroup*>(c.get());
        if (!g || !g->enabled()) continue;
        // The reset comes before the group's own values, so those still count: inherited alpha 0.5
        // and own alpha 0.8 give 0.8, not 0.4.
        if (g->ignoreParentGroups) inherited = Effect{};
        inherited.alpha *= g->alpha_;
        inherited.interactable = inherited.interactable && g->interactable;
        inherited.blocksRaycasts = inherited.blocksRaycasts && g->blocksRaycasts;
    }
    return inherited;
}

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const Transform* t = object.transform(); t; t = t->parent()) chain.push_back(t->gameObject());
    Effect e;
    // Root first, so ignoreParentGroups discards only what lies above it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) e = Apply(**it, e);
    return e;
}

}  // namespace engine
