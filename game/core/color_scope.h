#pragma once
// Sets the debug-drawing colour for a scope and puts the old one back on Dispose
// (or when the scope ends, if Dispose was not called).
#include "engine/math/math.h"

class ColorScope {
public:
    // A colour of (nearly) zero length leaves the current colour as it is.
    explicit ColorScope(engine::Color color);
    ~ColorScope() { Dispose(); }
    ColorScope(const ColorScope&) = delete;
    ColorScope& operator=(const ColorScope&) = delete;

    void Dispose();

    engine::Color oldColor;

private:
    bool disposed_ = false;
};
