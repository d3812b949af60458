#pragma once
// A unit's health bar: a filled image. Following the unit on screen comes with the renderer.
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"

class UIHPprogress : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> host;
    engine::Ref<engine::Image> hpProgress;

    void SetAmount(float amount);
    float getAmount() const;

private:
    float amount_ = 1.0f;  // kept too, so a bar without an image still answers
};
