/*
 * Stateless helpers. The distance functions take the difference of two points and skip the square
 * root, so compare a squared result with a squared threshold.
 */
#include "game/player/utils.h"

#include <cmath>

#include "engine/core/random.h"

using engine::Random;
using engine::Vector2;
using engine::Vector3;

float Utils::GetDistanceEperiment(Vector2 d) { return std::fabs(d.x) + std::fabs(d.y); }
float Utils::GetSqrDistances2D(Vector2 d) { return d.x * d.x + d.y * d.y; }
float Utils::GetSqrDistancesXZ(Vector3 d) { return d.x * d.x + d.z * d.z; }

// The integer range leaves out its upper bound: draws run from -10 to 9, and 0 counts as negative.
float Utils::RandomSign() { return Random::Range(-10, 10) <= 0 ? -1.0f : 1.0f; }

float Utils::GetRandomBetween(float min, float max) {
    float s = RandomSign();
    return s * Random::Range(min, max);
}

Vector2 Utils::GetRandomPosBetweenRange(float m, float M) {
    // The sign of r picks the axis that must reach m, while the other may be anything up to M.
    // With m 10 and M 15, (12, -3) can come out but (4, 6) cannot.
    float r = Random::Range(-10.0f, 10.0f);
    float s1 = RandomSign();
    float a = r >= 0 ? Random::Range(m, M) : Random::Range(0.0f, M);
    float s2 = RandomSign();
    float b = r >= 0 ? Random::Range(0.0f, M) : Random::Range(m, M);
    return Vector2(s1 * a, s2 * b);
}

Vector2 Utils::GetRandomOutBoundScreenPos(float m, float M) { return GetRandomPosBetweenRange(m, M); }

std::string Utils::HighlightString(const std::string& text) { return "<color=yellow>" + text + "</color>"; }
