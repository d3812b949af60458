/*
 * Each physics step first moves the tiles after the hero, then advances a running tint fade. Tile
 * colours are rebuilt from the material and the tint by ApplyColors, so changing the material in
 * the middle of a fade keeps the tint reached so far.
 */
#include "game/presentation/background_loop_controller.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"

namespace {

engine::Color Times(engine::Color a, engine::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void BackgroundLoopController::ChangeBackgorundMaterial(int materialId) {
    if (materialId < 0 || static_cast<std::size_t>(materialId) >= bgs.size()) {
        engine::Debug::LogError(engine::StrFormat("BackgroundLoopController: no ground material %d (there are %zu)",
                                                  materialId, bgs.size()));
        return;
    }
    id = materialId;
    ApplyColors();
}

void BackgroundLoopController::DarkerBg(float fadeSeconds, engine::Color target) {
    // A call during a running fade replaces its target and time, and the new fade starts from the
    // tint reached so far.
    signalChangeBGColor = true;
    timeLeft = fadeSeconds;
    targetColor = target;
}

bool BackgroundLoopController::InBoxXZ(engine::Vector3 center, engine::Vector3 pos, float radius,
                                       engine::Vector3& direction) {
    // Both axes are tested on their own, so a corner exit gives a diagonal: around the origin with
    // radius 50, (60, 0, -70) yields (1, 0, -1).
    direction = engine::Vector3(0.0f);
    if (pos.x > center.x + radius) direction.x = 1;
    if (pos.x < center.x - radius) direction.x = -1;
    if (pos.z > center.z + radius) direction.z = 1;
    if (pos.z < center.z - radius) direction.z = -1;
    return direction.x == 0 && direction.z == 0;
}

engine::Color BackgroundLoopController::groundColor() const {
    // An id outside the list falls back to white, which leaves the tint alone as the colour.
    const engine::Color base = id >= 0 && static_cast<std::size_t>(id) < bgs.size() ? bgs[id] : engine::Color::White();
    return Times(base, tint_);
}

void BackgroundLoopController::ApplyColors() {
    const engine::Color c = groundColor();
    const engine::Color pattern{c.r * patternShade, c.g * patternShade, c.b * patternShade, c.a};
    for (auto& tile : allBg) {
        if (!tile) continue;
        tile->color = c;
        tile->patternColor = pattern;
    }
}

void BackgroundLoopController::FixedUpdate() {
    if (playerController && !allBg.empty() && allBg[0]) {
        // The reference tile moves with the rest, so the square follows the hero by at most one
        // tile per axis each step; a hero 250 units away on x is caught up with in two steps.
        const engine::Vector3 c = allBg[0]->transform()->position();
        if (!InBoxXZ(c, playerController->pos3D(), kTileSize * 0.5f, playerDirection)) {
            const engine::Vector3 step(kTileSize * playerDirection.x, 0.0f, kTileSize * playerDirection.z);
            for (auto& tile : allBg)
                if (tile) tile->transform()->SetPosition(tile->transform()->position() + step);
        }
    }

    if (!signalChangeBGColor) return;
    const float d = engine::Time::fixedDeltaTime;
    // The last step lands exactly on the target. It also takes fades of zero or negative length,
    // which keeps the division below from meeting zero.
    if (timeLeft <= d) {
        tint_ = targetColor;
        signalChangeBGColor = false;
    } else {
        // Dividing by the time still left makes the fade linear: with 1 s left and steps of 0.25
        // s, f is 1/4, 1/3, then 1/2, each covering a quarter of the whole way.
        const float f = std::clamp(d / timeLeft, 0.0f, 1.0f);
        tint_ = {tint_.r + (targetColor.r - tint_.r) * f, tint_.g + (targetColor.g - tint_.g) * f,
                 tint_.b + (targetColor.b - tint_.b) * f, tint_.a + (targetColor.a - tint_.a) * f};
        timeLeft -= d;
    }
    ApplyColors();
}
