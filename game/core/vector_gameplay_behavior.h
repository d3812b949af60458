#pragma once
// Base of most of the game's scene components. Its helpers build vectors and also
// leave them in the scratch vectors, so that hot paths can read them back.
#include "engine/core/component.h"
#include "engine/math/math.h"

class VectorGameplayBehavior : public engine::Behaviour {
public:
    engine::Vector2 _cacheVector2{0.0f};
    engine::Vector3 _cacheVector3{0.0f};

    engine::Vector2 GetV2(float x, float y);
    engine::Vector2 GetV2FromV3XY(engine::Vector3 v);
    engine::Vector2 GetV2FromV3XZ(engine::Vector3 v);
    engine::Vector3 GetV3(float x, float y, float z);
    engine::Vector3 GetV3XYFromV2(engine::Vector2 v, float z);
    engine::Vector3 GetV3XZFromV2(engine::Vector2 v, float y);
    // center + (a, 0, b), a and b uniform in [−delta, delta]; the scratch vector keeps the offset.
    engine::Vector3 GetV3RandomXZAround(engine::Vector3 center, float delta);
    // Counter-clockwise by angle radians.
    static engine::Vector2 Rotate(engine::Vector2 v, float angle);
};
