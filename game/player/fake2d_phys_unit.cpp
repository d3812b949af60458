/*
 * Converts between the model's ground-plane position and the flat proxy's, with flat y standing
 * for world z. The position setters write both transforms at once, while the Validate methods copy
 * one side onto the other after only one has moved. Velocity belongs to the body on the proxy
 * alone.
 */
#include "game/player/fake2d_phys_unit.h"

#include <algorithm>
#include <cmath>

using engine::Vector2;
using engine::Vector3;

Vector2 Fake2dPhysUnit::pos2D() const {
    if (!obj2d) return Vector2(0.0f);
    Vector3 p = obj2d->position();
    return Vector2(p.x, p.y);
}

void Fake2dPhysUnit::SetPos2D(Vector2 p) {
    if (mainObj) mainObj->SetPosition(Vector3(p.x, 0.0f, p.y));
    if (obj2d) obj2d->SetPosition(Vector3(p.x, p.y, 0.0f));
}

Vector3 Fake2dPhysUnit::pos3D() const { return mainObj ? mainObj->position() : Vector3(0.0f); }

// Unlike SetPos2D, this keeps the model's height; the proxy has no place for it, so a later
// Validate3DPos puts the model back at height 0.
void Fake2dPhysUnit::SetPos3D(Vector3 p) {
    if (mainObj) mainObj->SetPosition(p);
    if (obj2d) obj2d->SetPosition(Vector3(p.x, p.z, 0.0f));
}

Vector2 Fake2dPhysUnit::velocity() const { return rb2Dprojector ? rb2Dprojector->velocity() : Vector2(0.0f); }

void Fake2dPhysUnit::SetVelocity(Vector2 v) {
    if (rb2Dprojector) rb2Dprojector->SetVelocity(v);
}

void Fake2dPhysUnit::Validate2DPos() {
    if (!mainObj || !obj2d) return;
    Vector3 m = mainObj->position();
    obj2d->SetPosition(Vector3(m.x, m.z, 0.0f));
}

void Fake2dPhysUnit::Validate3DPos() {
    if (!mainObj || !obj2d) return;
    Vector3 p = obj2d->position();
    mainObj->SetPosition(Vector3(p.x, 0.0f, p.y));
}

void Fake2dPhysUnit::LookAt(Vector3 worldPoint) {
    if (!mainObj) return;
    Vector3 d = worldPoint - mainObj->position();
    float len = std::sqrt(d.x * d.x + d.z * d.z);
    if (len <= 1e-5f) return;  // no direction: keep facing
    // A turn about the vertical axis from +z to d, by half angles (no trigonometry: this runs
    // for every unit at every physics step).
    float c = d.z / len;
    // For d = (1, 0, 0), c is 0 and both halves are about 0.707, a quarter turn toward +x. The max
    // guards the root against c rounding just past 1 or -1.
    float halfCos = std::sqrt(std::max(0.0f, (1.0f + c) * 0.5f));
    float halfSin = std::sqrt(std::max(0.0f, (1.0f - c) * 0.5f));
    // The root loses the side, so the sign of d.x restores it.
    if (d.x < 0) halfSin = -halfSin;
    mainObj->SetRotation(engine::Quaternion(halfCos, 0.0f, halfSin, 0.0f));
}

void Fake2dPhysUnit::LookAt(Vector2 flatPoint) { LookAt(Vector3(flatPoint.x, 0.0f, flatPoint.y)); }
