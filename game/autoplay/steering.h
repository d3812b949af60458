#pragma once
// Where the built-in player pushes the stick: a plain function of what it sees, so the
// same field always gets the same push. Standing where a warned strike will land, it steps
// out of it before anything else. With an enemy close it flees the crowd (each
// enemy within reach pushes away, the nearer the harder); with none close it walks to the
// nearest pick-up (a chest, heart or other rare item counts as twice as near as a gem or
// gold piece) that no enemy stands near, still leaning away from enemies
// further out; with nothing to fetch it circles slowly, so crowds trail behind instead
// of closing in.
#include <vector>

#include "engine/math/math.h"

struct SteerView {
    engine::Vector2 hero{0.0f};
    std::vector<engine::Vector2> enemies;
    std::vector<engine::Vector2> pickups;  // gems and gold lying on the field
    std::vector<engine::Vector2> rare;     // chests, hearts and the like
    struct Hazard {
        engine::Vector2 at{0.0f};
        float radius = 0;
    };
    std::vector<Hazard> hazards;  // warned strikes about to land
    double gameTime = 0;                    // turns the idle circle
};

struct SteerTuning {
    float fleeReach = 18;    // enemies further than this are ignored
    float closeEnemy = 6.5f;  // an enemy this near makes it flee instead of fetching
    float fetchReach = 45;   // pick-ups further than this are not worth the walk
    float guardedPickUp = 7;  // a pick-up with an enemy this near it is left alone
    float hazardMargin = 1.5f;  // kept beyond a warned strike's edge
};

// A unit direction, or zero when nothing pushes.
engine::Vector2 SteerDirection(const SteerView& view, const SteerTuning& tuning = {});
