#pragma once
// The pause popup: freezes the run and lists the skills the hero holds, actives in
// slots 0-3 and passives in slots 4-7; an empty slot shows "?" and the lock icon.
// Closing it arms the unfreeze: the next touch on the joystick resumes. Its give-up
// control opens the quit confirmation over it.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class PlayerController;
class PlayerSkills;
class PopupQuit;

class PopupPause : public engine::Behaviour {
public:
    static constexpr const char* OPEN_ANIMATION = "OPEN_POPUP_PAUSE";
    static constexpr int kSlots = 8;
    static constexpr int kFirstPassiveSlot = 4;

    engine::Ref<engine::GameObject> popup;
    engine::Color noneColor{0.25f, 0.25f, 0.3f, 1.0f};
    engine::Color activeSkillColor{0.2f, 0.4f, 0.7f, 1.0f};
    engine::Color passiveSkillColor{0.25f, 0.55f, 0.35f, 1.0f};
    std::string iconLock = "icon_lock";  // sprite id
    std::array<engine::Ref<engine::Image>, kSlots> arrBgSkill;
    std::array<engine::Ref<engine::Image>, kSlots> arrIconSkill;
    std::array<engine::Ref<engine::Text>, kSlots> arrTxtNameSkill;
    std::array<engine::Ref<engine::Text>, kSlots> arrTxtLevelSkill;
    std::array<engine::Ref<engine::Text>, kSlots> arrTxtDescriptSkill;
    engine::Ref<PlayerController> playerController;
    engine::Ref<PlayerSkills> playerSkills;
    engine::Ref<PopupQuit> popupQuit;
    engine::Ref<engine::Button> btnResume;  // bound to HidePopup
    engine::Ref<engine::Button> btnGiveUp;  // bound to BtnGiveUp

    void ShowPopup();
    void HidePopup();
    void LoadUI();
    // Opens the quit confirmation over this popup.
    void BtnGiveUp();
    // Hides the popup without arming the unfreeze (the run is being given up).
    void Dismiss();
    bool isOpen() const;

    void Awake() override;

private:
    void FillEmpty(int slot);
};
