#pragma once
// Facts about the screen the game draws on: size in pixels and density. The window
// backend (or a test) sets them; every World starts from a 1080x1920 portrait phone.
#include "engine/math/math.h"

namespace engine {

struct ScreenInfo {
    int width = 1080;
    int height = 1920;
    float dpi = 440.0f;
};

class Screen {
public:
    static int width() { return Get().width; }
    static int height() { return Get().height; }
    static float dpi() { return Get().dpi; }
    static Vector2 size() { return Vector2(static_cast<float>(width()), static_cast<float>(height())); }

    // The current World's facts; the defaults when no World exists.
    static ScreenInfo Get();
    // Sizes below one pixel are raised to one, and a dpi at or below zero keeps the old one.
    static void Set(ScreenInfo info);
    static void SetSize(int width, int height);
};

}  // namespace engine
