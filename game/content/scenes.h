#pragma once
// Registers every scene of the game with its builder.

struct RuntimeContent;

inline constexpr const char* kFirstSceneName = "Boot";

// The scenes point at the content, which must outlive them.
void RegisterGameScenes(const RuntimeContent& content);
