#include "game/autoplay/skill_pick.h"

namespace {

// Lower is better; a card no rule wants still ranks above the gold card.
enum Rank { NewActive, OwnedActive, NewPassive, OwnedPassive, Other, Gold };

Rank RankOf(const SkillCard& c, FreeSlots free) {
    if (c.gold) return Gold;
    const bool canRise = c.level < c.maxLevel;
    if (c.active) {
        if (!c.owned) return free.active > 0 ? NewActive : Other;
        return canRise ? OwnedActive : Other;
    }
    if (!c.owned) return free.passive > 0 ? NewPassive : Other;
    return canRise ? OwnedPassive : Other;
}

}  // namespace

int PickSkillCard(const std::vector<SkillCard>& cards, FreeSlots free) {
    int best = -1;
    Rank bestRank = Gold;
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
        const SkillCard& c = cards[static_cast<std::size_t>(i)];
        const Rank r = RankOf(c, free);
        if (best < 0 || r < bestRank) {
            best = i;
            bestRank = r;
            continue;
        }
        // Among owned upgrades the higher level wins; otherwise the earlier card stays.
        const bool upgrade = r == OwnedActive || r == OwnedPassive;
        if (r == bestRank && upgrade && c.level > cards[static_cast<std::size_t>(best)].level) best = i;
    }
    return best;
}
