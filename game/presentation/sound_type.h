#pragma once
// The one-shot effects the game knows; a value is also the index of its clip. Each
// active skill kind has its own firing sound, SkillNShoot for SkillN.
enum class SoundType {
    Click = 0,
    Win = 1,
    Lose = 2,
    Skill1Shoot = 3,    // lightning chain
    Skill2Shoot = 4,    // fire ball
    Skill3Shoot = 5,    // black hole
    Skill4Shoot = 6,    // homing missile
    Skill5Shoot = 7,    // lightning strike
    Skill6Shoot = 8,    // ice blast
    Skill7Shoot = 9,    // ice wave
    Skill8Shoot = 10,   // tornado
    Skill9Shoot = 11,   // invincibility
    Skill10Shoot = 12,  // explosive rocket
    Skill11Shoot = 13,  // missiles
    Skill12Shoot = 14,  // meteor
    CollectGem = 15,
    CollectGold = 16,
    CollectHeart = 17,
    CollectChest = 18,
};

inline constexpr int kSoundTypeCount = 19;

// Names as the assets write them, by value.
inline constexpr const char* kSoundTypeNames[kSoundTypeCount] = {
    "Click",       "Win",         "Lose",         "Skill1Shoot",  "Skill2Shoot",
    "Skill3Shoot", "Skill4Shoot", "Skill5Shoot",  "Skill6Shoot",  "Skill7Shoot",
    "Skill8Shoot", "Skill9Shoot", "Skill10Shoot", "Skill11Shoot", "Skill12Shoot",
    "CollectGem",  "CollectGold", "CollectHeart", "CollectChest"};
