#pragma once
// Facts about the screen the game draws on: size in pixels, density and the safe area (the
// part no notch, rounded corner or system bar covers). The window backend (or a test) sets
// them; every World starts from a 1080x1920 portrait phone that is safe edge to edge.
#include "engine/math/math.h"

namespace engine {

// Pixels, origin bottom-left, y up, as UI rectangles are.
struct ScreenArea {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenArea&) const = default;
};

// How far the unsafe strips reach in from each edge, in pixels.
struct SafeAreaInsets {
    int left = 0, bottom = 0, right = 0, top = 0;
    bool operator==(const SafeAreaInsets&) const = default;
};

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
    // None on a desktop window.
    static SafeAreaInsets safeAreaInsets();
    // Sizes below one pixel are raised to one, and a dpi at or below zero keeps the old one.
    static void Set(ScreenInfo info);
    static void SetSize(int width, int height);

    // The screen less its insets. Insets are kept across resizes (they belong to the device's
    // edges); ones that would leave less than a pixel are shrunk to leave one.
    static ScreenArea safeArea();
    // Negative insets count as none.
    static void SetSafeAreaInsets(SafeAreaInsets insets);
};

}  // namespace engine
