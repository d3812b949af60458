#pragma once
// What the built-in player sees of the run's choice popups: which one is on screen, the
// cards it shows (what each offers, and the control to tap for it), and its watch and
// skip controls when they are shown. Read afresh every frame from the popups' own fields.
#include <vector>

#include "game/autoplay/skill_pick.h"
#include "game/services/rewarded_position_type.h"

class PlayerSkills;

namespace engine {
class Button;
class GameObject;
}

struct ChoiceScreen {
    enum class Kind { None, Cards, Offer, Chest };
    Kind kind = Kind::None;
    std::vector<SkillCard> cards;              // screen order; the gold card when it shows
    std::vector<engine::Button*> cardButtons;  // the control of each card, same order; may be null
    std::vector<const engine::GameObject*> cardObjects;  // each card itself, tapped when it has no control
    engine::Button* watch = nullptr;           // shown only
    engine::Button* noThanks = nullptr;        // shown only
    RewardedPositionType reason = RewardedPositionType::None;  // what the watch control pays for
};

ChoiceScreen ReadChoiceScreen(const PlayerSkills& skills);
FreeSlots FreeSkillSlots(const PlayerSkills& skills);
