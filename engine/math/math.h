#pragma once
// Vector, quaternion and colour types with the helper semantics the game assumes.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Color&) const = default;
    static Color White() { return {1, 1, 1, 1}; }
    static Color Black() { return {0, 0, 0, 1}; }
    static Color Clear() { return {0, 0, 0, 0}; }
};

namespace math {

inline constexpr float kEpsilonNormal = 1e-5f;
inline constexpr float Deg2Rad = 0.017453292f;
inline constexpr float Rad2Deg = 57.29578f;

// A vector too short to have a direction normalises to zero, never to NaN.
inline Vector2 Normalize(Vector2 v) {
    float m = glm::length(v);
    return m > kEpsilonNormal ? v / m : Vector2(0.0f);
}
inline Vector3 Normalize(Vector3 v) {
    float m = glm::length(v);
    return m > kEpsilonNormal ? v / m : Vector3(0.0f);
}
inline float Magnitude(Vector2 v) { return glm::length(v); }
inline float Magnitude(Vector3 v) { return glm::length(v); }
inline float SqrMagnitude(Vector2 v) { return glm::dot(v, v); }
inline float SqrMagnitude(Vector3 v) { return glm::dot(v, v); }
inline float Distance(Vector2 a, Vector2 b) { return glm::length(a - b); }
inline float Distance(Vector3 a, Vector3 b) { return glm::length(a - b); }

inline Quaternion Identity() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }
// Rotation from Euler angles in degrees, applied z, then x, then y.
Quaternion Euler(Vector3 degrees);
Vector3 EulerAngles(Quaternion q);

}  // namespace math
}  // namespace engine
