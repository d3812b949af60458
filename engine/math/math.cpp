/*
 * Converts between Euler angles in degrees and quaternions, with both directions tied to the same
 * y-x-z product, so a change of order in one must be matched in the other.
 */
#include "engine/math/math.h"

#include <glm/gtc/quaternion.hpp>

namespace engine::math {

Quaternion Euler(Vector3 degrees) {
    Vector3 r = degrees * Deg2Rad;
    Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
    return qy * qx * qz;
}

Vector3 EulerAngles(Quaternion q) {
    // Inverse of Euler() for the y-x-z order, in [0, 360).
    float sinx = 2.0f * (q.w * q.x - q.y * q.z);
    // Rounding can push the sine just past 1, where asin would return NaN.
    sinx = glm::clamp(sinx, -1.0f, 1.0f);
    float x = std::asin(sinx);
    float y = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    float z = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    Vector3 deg = Vector3(x, y, z) * Rad2Deg;
    // A tiny negative angle can round to exactly 360 in the first loop; the second then brings it
    // to 0.
    for (int i = 0; i < 3; ++i) {
        while (deg[i] < 0.0f) deg[i] += 360.0f;
        while (deg[i] >= 360.0f) deg[i] -= 360.0f;
    }
    return deg;
}

}  // namespace engine::math
