/*
 * Builds 2D and 3D vectors and converts between them on the XY or XZ plane; all but Rotate also
 * write a scratch member, which the next call of the same kind overwrites.
 */
#include "game/core/vector_gameplay_behavior.h"

#include <cmath>

#include "engine/core/random.h"

using engine::Vector2;
using engine::Vector3;

Vector2 VectorGameplayBehavior::GetV2(float x, float y) { return _cacheVector2 = Vector2(x, y); }
Vector2 VectorGameplayBehavior::GetV2FromV3XY(Vector3 v) { return _cacheVector2 = Vector2(v.x, v.y); }
Vector2 VectorGameplayBehavior::GetV2FromV3XZ(Vector3 v) { return _cacheVector2 = Vector2(v.x, v.z); }
Vector3 VectorGameplayBehavior::GetV3(float x, float y, float z) { return _cacheVector3 = Vector3(x, y, z); }
Vector3 VectorGameplayBehavior::GetV3XYFromV2(Vector2 v, float z) { return _cacheVector3 = Vector3(v.x, v.y, z); }
Vector3 VectorGameplayBehavior::GetV3XZFromV2(Vector2 v, float y) { return _cacheVector3 = Vector3(v.x, y, v.y); }

// The offsets fill a square, not a circle: with delta 2 a corner lies about 2.83 from center.
Vector3 VectorGameplayBehavior::GetV3RandomXZAround(Vector3 center, float delta) {
    float a = engine::Random::Range(-delta, delta);
    float b = engine::Random::Range(-delta, delta);
    _cacheVector3 = Vector3(a, 0.0f, b);
    return center + _cacheVector3;
}

// (1, 0) turned by pi/2 gives about (0, 1).
Vector2 VectorGameplayBehavior::Rotate(Vector2 v, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return Vector2(v.x * c - v.y * s, v.x * s + v.y * c);
}
