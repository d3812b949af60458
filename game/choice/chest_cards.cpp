/*
 * Turns a chest's draw into cards, counting per skill how many earlier cards already raise it.
 */
#include "game/choice/chest_cards.h"

#include <map>
#include <string>

#include "engine/log/log.h"
#include "game/skills/base_skill.h"
#include "game/skills/player_skills.h"

std::vector<ChestCard> PlanChestCards(const std::vector<BaseSkill*>& drawn, const PlayerSkills* skills) {
    std::vector<ChestCard> cards;
    std::map<int, int> granted;  // per skill id, by the cards kept so far
    for (BaseSkill* skill : drawn) {
        if (!skill) continue;
        // Skill 7 drawn three times gets 0, 1, then 2 levels ahead. A card left out does not raise
        // the count, so it never shifts later ones.
        const int ahead = granted[skill->id];
        if (skills && !skills->CanAddThisUpgradedSkill(skill->id, ahead + 1)) {
            engine::Debug::LogWarning("PlanChestCards: skill " + std::to_string(skill->id) + " has no level left for " +
                                      "another card; the card is left out");
            continue;
        }
        cards.push_back({skill, ahead});
        granted[skill->id] = ahead + 1;
    }
    return cards;
}
