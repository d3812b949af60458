/*
 * Turns the popups PlayerSkills refers to into one ChoiceScreen value and sends no input itself.
 * ReadChoiceScreen tests the offer panel, then the cards, then the chest; the first one shown
 * decides the kind, and with none shown it stays None. AddSkillCards fills three parallel vectors,
 * so one index finds a card, its button and its object. The pointers handed out belong to the
 * scene, not to the result.
 */
#include "game/autoplay/choice_screen.h"

#include "engine/ui/button.h"
#include "game/choice/popup_chest_skill.h"
#include "game/choice/popup_choose_skill.h"
#include "game/skills/player_skills.h"

namespace {

// The views PlayerSkills holds are the gameplay scene's popups; anything else reads as closed.
template <class T>
const T* As(const engine::RefBase& ref) {
    return dynamic_cast<const T*>(ref.object());
}

bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

engine::Button* ShownButton(const engine::Ref<engine::Button>& b) {
    return b && Shown(b->gameObject()) ? b.get() : nullptr;
}

void AddSkillCards(ChoiceScreen& screen, const std::vector<engine::Ref<SkillSlotItem>>& slots,
                                           const PlayerSkills& skills) {
    for (const auto& ref : slots) {
        const SkillSlotItem* slot = As<SkillSlotItem>(ref);
        // Hidden slots are left out, so a card's index is not its slot's: with slots 0 and 2
        // shown, slot 2 becomes card 1.
        if (!slot || !Shown(slot->gameObject())) continue;
        SkillCard card;
        card.id = slot->idSkill;
        const BaseSkill* owned = skills.FindPlayerSkill(slot->idSkill);
        // A skill found in neither place keeps active false and maxLevel 0, so PickSkillCard ranks
        // it as a new passive while a passive slot is free.
        const BaseSkill* skill = owned ? owned : skills.FindAllSkill(slot->idSkill);
        if (skill) {
            card.active = skill->IsActiveSkill();
            // A MaxLevel() of 6 gives 5 here: an owned copy at level 4 can still rise, one at 5
            // cannot.
            card.maxLevel = skill->MaxLevel() - 1;  // IsMax: level >= MaxLevel() - 1
        }
        card.owned = owned != nullptr;
        card.level = owned ? owned->level : 0;
        screen.cards.push_back(card);
        // Pushed even when null, to keep the three vectors in step.
        screen.cardButtons.push_back(ShownButton(slot->button));
        screen.cardObjects.push_back(slot->gameObject());
    }
}

}  // namespace

ChoiceScreen ReadChoiceScreen(const PlayerSkills& skills) {
    ChoiceScreen screen;
    if (const PopupChooseSkill* choose = As<PopupChooseSkill>(skills.popupChooseSkill)) {
        if (Shown(choose->popupRewardChooseSkill.get())) {
            screen.kind = ChoiceScreen::Kind::Offer;
            screen.watch = ShownButton(choose->btnWatch);
            screen.noThanks = ShownButton(choose->btnNoThanks);
            screen.reason = RewardedPositionType::GetRewardedSkill;
            return screen;
        }
        // The cards' panel, or the whole popup when it has no panel of its own.
        const engine::GameObject* cards = choose->popupChooseSkill ? choose->popupChooseSkill.get() : choose->popup.get();
        if (Shown(cards)) {
            screen.kind = ChoiceScreen::Kind::Cards;
            AddSkillCards(screen, choose->skillSlots, skills);
            if (const SkillSlotAddGold* gold = As<SkillSlotAddGold>(choose->slotAddGold);
                gold && Shown(gold->gameObject())) {
                SkillCard card;
                card.id = PopupChooseSkill::kGoldCardId;
                // RankOf tests this flag first, so the fields left at zero are not taken for a new
                // passive.
                card.gold = true;
                screen.cards.push_back(card);
                screen.cardButtons.push_back(ShownButton(gold->button));
                screen.cardObjects.push_back(gold->gameObject());
            }
            return screen;
        }
    }
    if (const PopupChestSkill* chest = As<PopupChestSkill>(skills.popupChestSkill)) {
        // Without a panel of its own, the chest popup's own object tells whether it shows.
        if (Shown(chest->popup ? chest->popup.get() : chest->gameObject())) {
            screen.kind = ChoiceScreen::Kind::Chest;
            screen.watch = ShownButton(chest->btnWatch);
            screen.noThanks = ShownButton(chest->btnNoThanks);
            screen.reason = RewardedPositionType::GetChestSkills;
        }
    }
    return screen;
}

FreeSlots FreeSkillSlots(const PlayerSkills& skills) {
    // Active comes first, as in FreeSlots; both are ints, so a swap would compile unnoticed.
    return {skills.remainActiveSkill(), skills.remainPassiveSkill()};
}
