#pragma once
// Events of the per-scene event bus.

enum class EventID {
    None = 0,
    OnBGMChange = 1,
    CurrentLevelChange = 2,
    GameplayLevelUp = 3,
};
