#pragma once
// The texts of an option card: what the pick changes and the level it leads to.
#include <string>

class ActiveSkill;
class PassiveSkill;

struct SkillCardText {
    std::string description;
    std::string level;
};

// A gold card's label: "+{0} Gold".
std::string GoldCardText(float amount);

// A value as the cards highlight it.
std::string Highlight(const std::string& value);

// An active skill's level before the pick when the hero has none of it.
constexpr int kNotOwned = -1;

// ownedLevel: the level the pick starts from (the hero's, or kNotOwned when the pick would
// add the skill). chain: the skill's pierce table counts jumps rather than pierced enemies.
SkillCardText ActiveCardText(const ActiveSkill& skill, int ownedLevel, bool chain);
// ownedLevel: the hero's level of it, 0 when not owned.
SkillCardText PassiveCardText(const PassiveSkill& skill, int ownedLevel);
