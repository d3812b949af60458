#pragma once
// What a component offers to colour, fade and fill tweens. UI images, texts and
// canvas groups implement these so tweens (and authored tween groups) can drive
// them without the tween module knowing the UI.
#include "engine/math/math.h"

namespace engine {

class ColorTweenTarget {
public:
    virtual ~ColorTweenTarget() = default;
    virtual Color GetTweenColor() const = 0;
    virtual void SetTweenColor(const Color& value) = 0;
};

// Fades change only alpha; a colour target fades through its colour's alpha unless it
// also offers this.
class AlphaTweenTarget {
public:
    virtual ~AlphaTweenTarget() = default;
    virtual float GetTweenAlpha() const = 0;
    virtual void SetTweenAlpha(float value) = 0;
};

class FillTweenTarget {
public:
    virtual ~FillTweenTarget() = default;
    virtual float GetTweenFill() const = 0;
    virtual void SetTweenFill(float value) = 0;
};

}  // namespace engine
