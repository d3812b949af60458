#pragma once
// A UI image: a sprite (by id; none draws a plain rectangle) tinted by its colour, drawn
// whole or filled part-way (bars, radial cooldown overlays).
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class Image final : public Graphic, public FillTweenTarget {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin per method. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.

    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return fill_; }
    // Clamped to [0, 1]; not-a-number reads as 0.
    void SetFillAmount(float value);
    // The part of the image shown: 1 for a simple image, the fill amount for a filled one.
    float visibleFraction() const { return type == Type::Filled ? fill_ : 1.0f; }

    float GetTweenFill() const override { return fill_; }
    void SetTweenFill(float value) override { SetFillAmount(value); }

private:
    float fill_ = 1.0f;
};

}  // namespace engine
