/*
 * Draws random numbers from one shared state of four words, which NextUInt shifts along by one and
 * refills. The other draws are built on it, so replaying a seed needs the same calls in the same
 * order.
 */
#include "engine/core/random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Random::State g_state{123456789u, 362436069u, 521288629u, 88675123u};
}

void Random::InitState(std::uint32_t seed) {
    g_state.x = seed;
    // Each word is derived from the one before. Seed 0 gives x = 0 and y = 1, so the state is
    // never all zeros, from which NextUInt would return only 0.
    g_state.y = g_state.x * 1812433253u + 1u;
    g_state.z = g_state.y * 1812433253u + 1u;
    g_state.w = g_state.z * 1812433253u + 1u;
}

Random::State Random::state() { return g_state; }
void Random::SetState(State s) { g_state = s; }

std::uint32_t Random::NextUInt() {
    std::uint32_t t = g_state.x ^ (g_state.x << 11);
    g_state.x = g_state.y;
    g_state.y = g_state.z;
    g_state.z = g_state.w;
    g_state.w = g_state.w ^ (g_state.w >> 19) ^ t ^ (t >> 8);
    return g_state.w;
}

// The low 23 bits fit a float exactly, and the largest, 8388607, gives exactly 1.
float Random::value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f; }

float Random::Range(float minInclusive, float maxInclusive) {
    float t = value();
    return minInclusive + (maxInclusive - minInclusive) * t;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // Draws nothing, so the sequence stays where it was.
    if (maxExclusive == minInclusive) return minInclusive;
    if (maxExclusive > minInclusive) {
        // Subtracts in 64 bits, since the span of two ints can exceed an int.
        auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        return static_cast<int>(minInclusive + static_cast<std::int64_t>(NextUInt() % span));
    }
    // A reversed range counts down from min, never reaching max.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(minInclusive) - maxExclusive);
    // Range(5, 2) has a span of 3 and gives 5, 4 or 3.
    return static_cast<int>(minInclusive - static_cast<std::int64_t>(NextUInt() % span));
}

Vector2 Random::insideUnitCircle() {
    float angle = value() * 6.2831855f;
    // The square root spreads points evenly by area: radius 0.5 holds a quarter of the disc and
    // gets a quarter of the draws.
    float r = std::sqrt(value());
    return {r * std::cos(angle), r * std::sin(angle)};
}

Vector3 Random::onUnitSphere() {
    // Slices of equal height have equal area on a sphere, so an even z gives even coverage.
    float z = Range(-1.0f, 1.0f);
    float angle = value() * 6.2831855f;
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

}  // namespace engine
