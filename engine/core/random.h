#pragma once
// One seedable generator for the whole game (xorshift128), so a seed replays a run
// on every platform: no standard distribution whose output differs between libraries.
#include <cstdint>

#include "engine/math/math.h"

namespace engine {

class Random {
public:
    struct State {
        std::uint32_t x, y, z, w;
    };

    static void InitState(std::uint32_t seed);
    static State state();
    static void SetState(State s);

    // Uniform in [0, 1], both ends included.
    static float value();
    // Inclusive of both ends.
    static float Range(float minInclusive, float maxInclusive);
    // Exclusive of the maximum; returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static std::uint32_t NextUInt();
};

}  // namespace engine
