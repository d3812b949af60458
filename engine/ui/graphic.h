#pragma once
// The base of everything the UI draws (images, texts): a colour, and whether the element
// takes touches (raycastTarget). Colour and alpha tweens drive it directly.
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/tween/tween_targets.h"

namespace engine {

class Graphic : public Behaviour, public ColorTweenTarget, public AlphaTweenTarget {
public:
    Color color = Color::White();
    // A shown, enabled graphic with this set catches pointer events over its rectangle,
    // even when fully transparent.
    bool raycastTarget = true;

    Color GetTweenColor() const override { return color; }
    void SetTweenColor(const Color& value) override { color = value; }
    float GetTweenAlpha() const override { return color.a; }
    void SetTweenAlpha(float value) override { color.a = value; }
};

}  // namespace engine
