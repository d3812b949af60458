/*
 * Turns a snapshot of ground positions into one stick direction, keeping nothing between calls.
 * Hazards override all else; failing those, a close enemy means flight, and otherwise the hero
 * goes for a pickup or wanders. Wandering follows game time instead of chance, so equal views and
 * tunings give equal directions.
 */
#include "game/autoplay/steering.h"

#include <cmath>

using engine::Vector2;

namespace {

// The nearest target by weighted squared distance; false when none is within reach.
// A target that an enemy stands near is left alone: walking there walks into it.
bool Nearest(const std::vector<Vector2>& targets, const std::vector<Vector2>& enemies, float guard2, Vector2 hero,
             float weight, float reach2, float& best2, Vector2& best) {
    bool found = false;
    for (const Vector2& t : targets) {
        const Vector2 to = t - hero;
        const float d2 = engine::math::SqrMagnitude(to);
        // Reach limits the true distance, while the weight affects only the ranking. best2 carries
        // over between calls, so a later list must beat the earlier one's find.
        if (d2 > reach2 || d2 * weight >= best2) continue;
        bool guarded = false;
        for (const Vector2& e : enemies)
            if (engine::math::SqrMagnitude(t - e) < guard2) {
                guarded = true;
                break;
            }
        if (guarded) continue;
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
    Vector2 dodge(0.0f);
    for (const SteerView::Hazard& h : view.hazards) {
        const Vector2 d = view.hero - h.at;
        const float reach = h.radius + tuning.hazardMargin;
        const float dd = engine::math::SqrMagnitude(d);
        if (dd >= reach * reach) continue;
        // Dead centre: any way out will do, so a fixed one keeps runs replayable.
        dodge += dd > 1e-6f ? d / std::sqrt(dd) : Vector2(1.0f, 0.0f);
    }
    // Opposite pushes such as (1, 0) and (-1, 0) cancel out; the choice then falls to the enemies
    // and pickups below.
    if (engine::math::SqrMagnitude(dodge) > 1e-6f) return engine::math::Normalize(dodge);

    Vector2 flee(0.0f);
    bool close = false;
    const float reach2 = tuning.fleeReach * tuning.fleeReach;
    const float close2 = tuning.closeEnemy * tuning.closeEnemy;
    for (const Vector2& e : view.enemies) {
        const Vector2 d = view.hero - e;
        const float dd = engine::math::SqrMagnitude(d);
        // An enemy on the hero's very spot gives no direction, and dividing by its distance would
        // blow up.
        if (dd > reach2 || dd < 1e-6f) continue;
        if (dd < close2) close = true;
        // The push has length 1/distance: 0.5 from an enemy 2 away, 0.25 from one 4 away.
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
        const float guard2 = tuning.guardedPickUp * tuning.guardedPickUp;
        // Weight 0.25 makes a rare item count as half as far: at 6 it scores 9, beating a common
        // one at 4 (16) but not at 2 (4).
        const bool rare = Nearest(view.rare, view.enemies, guard2, view.hero, 0.25f, fetch2, best2, target);
        // Kept as its own statement: joined to the line above with ||, it would be skipped
        // whenever a rare item was found.
        const bool common = Nearest(view.pickups, view.enemies, guard2, view.hero, 1.0f, fetch2, best2, target);
        if (rare || common) {
            dir = engine::math::Normalize(target - view.hero) + flee * 4.0f;
        } else {
            dir = flee * 12.0f + wander;
        }
    }
    // Only the direction survives, so the factors above matter just relative to each other.
    return engine::math::Normalize(dir);
}
