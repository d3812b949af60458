#pragma once
// Registers every scene of the game with its builder.

inline constexpr const char* kFirstSceneName = "Boot";

void RegisterGameScenes();
