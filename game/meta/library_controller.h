#pragma once
// UILibraryController: runs the skill library screen ("LibraryRoom", over "Gameplay"). Two
// tabs, active then passive skills; each lists the skills unlocked so far, then the ones
// later chapter wins unlock, then empty slots. Only an unlocked skill opens the detail popup.
//
// The lists come from the game-data service through `getAllSkill` (set by the scene) when
// the screen is shown, and are let go when it is hidden; switching tabs refills the slots
// from the lists already fetched.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/meta/library_detail_popup.h"
#include "game/meta/library_skill_slot.h"
#include "game/skills/active_skill.h"
#include "game/skills/passive_skill.h"

class UILibraryController : public engine::Behaviour {
public:
    static constexpr float TAB_SCALE = 1.04f;
    static constexpr float TAB_SCALE_DURATION = 0.2f;

    using SkillSource = std::function<void(std::vector<engine::Ref<ActiveSkill>>&, std::vector<engine::Ref<PassiveSkill>>&,
                                           std::vector<int>&, std::vector<int>&)>;

    std::vector<engine::Ref<ActiveSkill>> activeSkills;
    std::vector<engine::Ref<PassiveSkill>> passiveSkills;
    std::vector<int> activeUnlock;   // per skill: -1 unlocked, else its entry in the chapter table
    std::vector<int> passiveUnlock;
    bool tabAcrtiveSelected = true;

    std::vector<engine::Ref<UILibrarySkill>> slotList;
    std::array<engine::Ref<engine::Button>, 2> arrBtnTab;      // 0 active, 1 passive
    std::array<engine::Ref<engine::GameObject>, 2> arrTabSelected;  // marker i covers tab i while the other is shown
    engine::Ref<PopupLibraryDetailSkill> popupDetailSkill;

    SkillSource getAllSkill;
    std::function<void()> closeScreen;  // unloads the screen and goes back to "Gameplay"

    void SelectTabAcive();
    void SelectTabPassive();
    void SlectSkillSlot(int id, BaseSkill* skill);
    void HidePopup();

    void OnEnable() override;
    void OnDisable() override;

private:
    void SelectTab(bool active);
};
