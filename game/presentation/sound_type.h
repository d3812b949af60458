#pragma once
// The one-shot effects the game knows; a value is also the index of its clip.
enum class SoundType {
    Click = 0,
    Win = 1,
    Lose = 2,
    Skill1Shoot = 3,
};

inline constexpr int kSoundTypeCount = 4;

// Names as the assets write them, by value.
inline constexpr const char* kSoundTypeNames[kSoundTypeCount] = {"Click", "Win", "Lose", "Skill1Shoot"};
