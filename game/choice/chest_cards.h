#pragma once
// What a chest's cards offer in turn: its first card is granted at once and the video
// grants the others in screen order, so a skill drawn twice rises once per card.
#include <vector>

class BaseSkill;
class PlayerSkills;

struct ChestCard {
    BaseSkill* skill = nullptr;
    int levelsAhead = 0;  // levels of this skill granted by the cards before it
};

// The drawn skills as cards, in the draw's order. A card that would lead past its skill's
// last level is left out (it could only promise what it cannot give), and so is a missing
// skill. skills: the hero's skill set, or none (then nothing is left out for its levels).
std::vector<ChestCard> PlanChestCards(const std::vector<BaseSkill*>& drawn, const PlayerSkills* skills);
