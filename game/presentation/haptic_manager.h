#pragma once
// One short vibration when the vibration switch holds 1 (the hero was hit).
class HapticManager {
public:
    static void Vibrate();
};
