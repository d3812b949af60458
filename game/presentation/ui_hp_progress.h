#pragma once
// A unit's health bar: a filled image on a world-space canvas that stands, each frame, on
// the ground point under its host; the canvas's screen offset lifts it over the unit.
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"

class UIHPprogress : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> host;
    engine::Ref<engine::Image> hpProgress;

    void SetAmount(float amount);
    float getAmount() const;

    void OnEnable() override { Follow(); }
    void LateUpdate() override { Follow(); }

private:
    void Follow();
    float amount_ = 1.0f;  // kept too, so a bar without an image still answers
};
