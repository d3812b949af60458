#pragma once
// PopupLibraryDetailSkill: the skill library's detail popup for one unlocked skill: its
// icon, name, description and kind, on the background of its kind.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/skills/base_skill.h"

class PopupLibraryDetailSkill : public engine::Behaviour {
public:
    static constexpr const char* OPEN_ANIMATION = "OPEN_POPUP_LIBRARY_DETAIL";
    // The kind line, the same words as the library's tabs.
    static constexpr const char* ACTIVE_KIND_TEXT = "主动技能";
    static constexpr const char* PASSIVE_KIND_TEXT = "被动技能";

    engine::Ref<engine::Image> skillBg;
    engine::Color bgActiveSkill = engine::Color::White();
    engine::Color bgPassiveSkill = engine::Color::White();
    engine::Ref<engine::Text> skillName;
    engine::Ref<engine::Text> skillDescription;
    engine::Ref<engine::Image> skillIcon;
    engine::Ref<engine::Text> skillKind;

    // Shows the popup (this object) filled from the skill and plays its opening group.
    void ShowPopupSkillDetail(BaseSkill* skill);
    void InitData(BaseSkill* skill);
    void HidePopupSkillDetail();
    bool isShown() const;
    // The skill shown last.
    BaseSkill* shownSkill() const { return skill_.get(); }

private:
    engine::Ref<BaseSkill> skill_;
};
