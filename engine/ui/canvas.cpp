/*
 * Turns the screen size and the canvas settings into one scale factor, and from it the root
 * rectangle and the matrix that places it on screen. The scale is not cached, so size() and
 * RootGeometry() work it out again on each call. Enabling and disabling add the canvas to the
 * event system and take it out.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/event_system.h"
#include "engine/view/camera.h"
#include "engine/view/screen.h"

namespace engine {

void Canvas::SetMatchWidthOrHeight(float value) {
    // NaN would pass straight through std::clamp; infinity also ends as 0, not 1.
    match_ = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

float Canvas::scaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
    const Vector2 screen = Screen::size();
    // Negated tests catch NaN as well as zero and negatives, before the divisions below.
    if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f)) {
        if (!warnedResolution_) {
            warnedResolution_ = true;
            const GameObject* go = gameObject();
            Debug::LogError(StrFormat("UI: canvas '%s' has reference resolution %gx%g; scaling by 1",
                                      go ? go->name.c_str() : "?", referenceResolution.x, referenceResolution.y));
        }
        return 1.0f;
    }
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    // Blending logarithms balances doubling against halving: ratios 2 and 0.5 at match 0.5 give
    // logs 1 and -1, so the scale is 1, where a plain average would give 1.25.
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * match_);
}

Vector2 Canvas::size() const { return Screen::size() / scaleFactor(); }

RectGeometry Canvas::RootGeometry() const {
    const float s = scaleFactor();
    const Vector2 screen = Screen::size();
    RectGeometry g;
    if (renderMode == RenderMode::WorldSpace) {
        const RectTransform* rt = gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
        const Vector2 sz = rt ? rt->sizeDelta : Vector2(100.0f);
        Vector2 at(-1e6f);  // nowhere near the screen without a camera
        if (const Camera* cam = Camera::main()) {
            const Vector3 p = cam->WorldToScreenPoint(transform()->position());
            at = Vector2(p.x, p.y) + screenOffset * s;
        }
        // The scale applies first, then the move: with s = 2 and at = (500, 300), canvas point
        // (10, 0) lands on (520, 300).
        g.toScreen = glm::translate(Matrix4x4(1.0f), Vector3(at, 0.0f)) * glm::scale(Matrix4x4(1.0f), Vector3(s, s, 1.0f));
        g.rect = {-sz.x * 0.5f, -sz.y * 0.5f, sz.x, sz.y};
        return g;
    }
    g.toScreen = glm::translate(Matrix4x4(1.0f), Vector3(screen * 0.5f, 0.0f)) *
                 glm::scale(Matrix4x4(1.0f), Vector3(s, s, 1.0f));
    const Vector2 sz = screen / s;
    g.rect = {-sz.x * 0.5f, -sz.y * 0.5f, sz.x, sz.y};
    return g;
}

bool Canvas::isRootCanvas() const {
    const Transform* t = transform();
    // Starts at the parent, so the canvas does not count itself.
    for (t = t ? t->parent() : nullptr; t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

bool Canvas::isVisible() const {
    if (renderMode != RenderMode::WorldSpace) return true;
    const Camera* cam = Camera::main();
    return cam && cam->WorldToScreenPoint(transform()->position()).z > cam->nearClipPlane;
}

void Canvas::OnEnable() { EventSystem::Current().RegisterCanvas(this); }

void Canvas::OnDisable() {
    // Either lookup may give null, and then there is nothing to unregister from.
    if (World* w = World::CurrentOrNull())
        if (EventSystem* es = w->FindSystem<EventSystem>()) es->UnregisterCanvas(this);
}

}  // namespace engine
