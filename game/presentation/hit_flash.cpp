/*
 * Tints the unit's meshes toward white and puts their own colours back when the time runs out or
 * the object is disabled. While left_ is above 0, tinted_ holds the saved colours that Restore
 * needs.
 */
#include "game/presentation/hit_flash.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

void HitFlash::Flash(float seconds) {
    // Colours are saved only when no flash is running; saving again during one would take the pale
    // tint for the real colour.
    if (left_ <= 0) {
        // Every part, shown or not: a level change shows other parts of the same model.
        tinted_.clear();
        for (engine::MeshRenderer* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            tinted_.push_back({r, r->color});
            const engine::Color c = r->color;
            // At whiteness 0.65 a channel of 0.2 becomes 0.2 + 0.8 * 0.65 = 0.72; alpha is kept.
            r->color = engine::Color{c.r + (1 - c.r) * whiteness, c.g + (1 - c.g) * whiteness,
                                     c.b + (1 - c.b) * whiteness, c.a};
        }
    }
    // The longer time wins and the two are not added: 0.05 s left and a new 0.1 s give 0.1 s.
    left_ = std::max(left_, seconds);
}

void HitFlash::Update() {
    if (left_ <= 0) return;
    left_ -= engine::Time::deltaTime;
    if (left_ <= 0) Restore();
}

void HitFlash::OnDisable() {
    if (left_ > 0) Restore();
}

void HitFlash::Restore() {
    for (const Tinted& t : tinted_) {
        if (engine::MeshRenderer* r = t.renderer.get()) r->color = t.color;
    }
    tinted_.clear();
    left_ = 0;
}
