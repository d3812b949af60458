#include "engine/ui/ui_tree.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

namespace {

void Visit(const GameObject& object, const RectGeometry& geometry, CanvasGroup::Effect inherited, Canvas* root,
           std::vector<GraphicItem>& out) {
    const CanvasGroup::Effect effect = CanvasGroup::Apply(object, inherited);
    for (const auto& c : object.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->enabled()) continue;
        out.push_back({g, root, geometry, effect, g->raycastTarget && effect.blocksRaycasts});
    }
    for (const Transform* child : object.transform()->children()) {
        const GameObject* go = child->gameObject();
        if (!go->activeInHierarchy()) continue;
        const RectTransform* rt = nullptr;
        bool hidden = false;
        for (const auto& c : go->components()) {
            if (auto* r = dynamic_cast<const RectTransform*>(c.get())) rt = r;
            if (auto* cv = dynamic_cast<const Canvas*>(c.get()); cv && !cv->enabled()) hidden = true;
        }
        if (hidden) continue;
        Visit(*go, LayOut(geometry, rt, *child), effect, root, out);
    }
}

}  // namespace

void CollectGraphics(const std::vector<Canvas*>& rootCanvases, std::vector<GraphicItem>& out) {
    for (Canvas* canvas : rootCanvases) {
        if (!canvas->isActiveAndEnabled()) continue;
        Visit(*canvas->gameObject(), canvas->RootGeometry(), CanvasGroup::Effect{}, canvas, out);
    }
}

}  // namespace engine::ui
