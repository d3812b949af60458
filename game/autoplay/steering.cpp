#include "game/autoplay/steering.h"

#include <cmath>

using engine::Vector2;

namespace {

// The nearest target by weighted squared distance; false when none is within reach.
// A target on the enemies' side (against `away`, the unit flee direction) is left alone.
bool Nearest(const std::vector<Vector2>& targets, Vector2 hero, Vector2 away, float weight, float reach2,
             float& best2, Vector2& best) {
    bool found = false;
    for (const Vector2& t : targets) {
        const Vector2 to = t - hero;
        const float d2 = engine::math::SqrMagnitude(to);
        if (d2 > reach2) continue;
        if (glm::dot(to, away) < -0.25f * std::sqrt(d2)) continue;
        const float w2 = d2 * weight;
        if (w2 < best2) {
            best2 = w2;
            best = t;
            found = true;
        }
    }
    return found;
}

}  // namespace

Vector2 SteerDirection(const SteerView& view, const SteerTuning& tuning) {
    Vector2 flee(0.0f);
    bool close = false;
    const float reach2 = tuning.fleeReach * tuning.fleeReach;
    const float close2 = tuning.closeEnemy * tuning.closeEnemy;
    for (const Vector2& e : view.enemies) {
        const Vector2 d = view.hero - e;
        const float dd = engine::math::SqrMagnitude(d);
        if (dd > reach2 || dd < 1e-6f) continue;
        if (dd < close2) close = true;
        flee += d / dd;
    }

    const float t = static_cast<float>(view.gameTime);
    const Vector2 wander = Vector2(std::cos(t * 0.12f), std::sin(t * 0.12f)) * 0.35f;
    Vector2 dir(0.0f);
    if (close) {
        dir = flee * 12.0f + wander;
    } else {
        const float fetch2 = tuning.fetchReach * tuning.fetchReach;
        float best2 = 1e30f;
        Vector2 target(0.0f);
        const Vector2 away = engine::math::Normalize(flee);
        const bool rare = Nearest(view.rare, view.hero, away, 0.25f, fetch2, best2, target);
        const bool common = Nearest(view.pickups, view.hero, away, 1.0f, fetch2, best2, target);
        if (rare || common) {
            dir = engine::math::Normalize(target - view.hero) + flee * 4.0f;
        } else {
            dir = flee * 12.0f + wander;
        }
    }
    return engine::math::Normalize(dir);
}
