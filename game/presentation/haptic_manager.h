#pragma once
// One short vibration when the vibration switch is on.
class HapticManager {
public:
    static void Vibrate();
};
