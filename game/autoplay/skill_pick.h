#pragma once
// How the built-in player chooses among the cards of a choice popup. A plain function of
// what the cards show and the hero's free slots, so the same screen always gets the same
// pick: fill the free active slots first, then raise owned actives (the highest first, so
// a few grow strong), then passives (a new one while a slot is free, else the highest
// owned); the gold card only when it is the only card.
#include <vector>

struct SkillCard {
    int id = 0;
    bool active = false;
    bool owned = false;
    int level = 0;     // the owned copy's level; 0 when not owned
    int maxLevel = 0;  // the level past which it cannot rise
    bool gold = false;  // the gold card: none of the above applies
};

struct FreeSlots {
    int active = 0;
    int passive = 0;
};

// The index in `cards` (screen order) to take, or -1 when there are no cards.
// Ties go to the card shown first.
int PickSkillCard(const std::vector<SkillCard>& cards, FreeSlots free);
