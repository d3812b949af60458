#pragma once
// The game's class-wide vector and text helpers.
#include <string>

#include "engine/math/math.h"

class Utils {
public:
    static float GetDistanceEperiment(engine::Vector2 d);  // |x| + |y|
    static float GetSqrDistances2D(engine::Vector2 d);
    static float GetSqrDistancesXZ(engine::Vector3 d);  // height ignored
    // Uniform in [min, max] with a random sign.
    static float GetRandomBetween(float min, float max);
    // A flat offset outside the square of half-size middleRange and inside the one of half-size maxRange.
    static engine::Vector2 GetRandomPosBetweenRange(float middleRange, float maxRange);
    static engine::Vector2 GetRandomOutBoundScreenPos(float middleRange, float maxRange);
    static std::string HighlightString(const std::string& text);
    // −1 on 11 draws in 20, +1 otherwise.
    static float RandomSign();
};
