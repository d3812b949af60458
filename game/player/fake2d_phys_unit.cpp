#include "game/player/fake2d_phys_unit.h"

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
    if (d.x * d.x + d.z * d.z <= 1e-10f) return;  // no direction: keep facing
    float yaw = std::atan2(d.x, d.z) * engine::math::Rad2Deg;
    mainObj->SetRotation(engine::math::Euler(Vector3(0.0f, yaw, 0.0f)));
}

void Fake2dPhysUnit::LookAt(Vector2 flatPoint) { LookAt(Vector3(flatPoint.x, 0.0f, flatPoint.y)); }
