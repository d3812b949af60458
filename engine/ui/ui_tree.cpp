/*
 * Flattens the canvases' object trees into one list of graphics, parents ahead of children. Visit
 * recurses with the geometry, group effect and clip that each object passes down. CollectGraphics
 * keeps the order of the canvases it is given and appends to out without clearing it.
 */
#include "engine/ui/ui_tree.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"

#include <algorithm>

namespace engine::ui {

namespace {

struct Clip {
    bool on = false;
    Rect rect;
};

// Touching edges count as overlap, but a clip without area overlaps nothing.
bool Overlaps(const Rect& bounds, const Rect& clip) {
    return bounds.x <= clip.x + clip.width && bounds.y <= clip.y + clip.height && bounds.x + bounds.width >= clip.x &&
           bounds.y + bounds.height >= clip.y && clip.width > 0.0f && clip.height > 0.0f;
}

void Visit(const GameObject& object, const RectGeometry& geometry, CanvasGroup::Effect inherited, Clip inheritedClip,
           Canvas* root, std::vector<GraphicItem>& out) {
    const CanvasGroup::Effect effect = CanvasGroup::Apply(object, inherited);
    // The object's own graphics are clipped by the masks above it; its mask clips its children.
    for (const auto& c : object.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->enabled()) continue;
        // Only this graphic is skipped; the children are still visited, since they may reach into
        // the clip where their parent does not.
        if (inheritedClip.on && !Overlaps(geometry.ScreenBounds(), inheritedClip.rect)) continue;
        GraphicItem item;
        item.graphic = g;
        item.canvas = root;
        item.geometry = geometry;
        item.group = effect;
        item.raycastable = g->raycastTarget && effect.blocksRaycasts;
        item.clipped = inheritedClip.on;
        item.clip = inheritedClip.rect;
        out.push_back(item);
    }
    Clip clip = inheritedClip;
    if (const auto* mask = object.GetComponent<RectMask2D>(); mask && mask->enabled()) {
        const Rect own = geometry.ScreenBounds();
        // Nested masks can only narrow the clip, never widen it.
        clip.rect = clip.on ? Intersect(clip.rect, own) : own;
        clip.on = true;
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
        // A child without a RectTransform passes a null rt to LayOut. root stays the same below a
        // nested canvas, so items there still name the root canvas.
        Visit(*go, LayOut(geometry, rt, *child), effect, clip, root, out);
    }
}

}  // namespace

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // {0, 0, 10, 10} and {6, 4, 10, 10} give {6, 4, 4, 6}. For separate rectangles x1 - x0 or y1 -
    // y0 is negative and becomes 0.
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void CollectGraphics(const std::vector<Canvas*>& rootCanvases, std::vector<GraphicItem>& out) {
    for (Canvas* canvas : rootCanvases) {
        if (!canvas->isActiveAndEnabled()) continue;
        Visit(*canvas->gameObject(), canvas->RootGeometry(), CanvasGroup::Effect{}, Clip{}, canvas, out);
    }
}

}  // namespace engine::ui
