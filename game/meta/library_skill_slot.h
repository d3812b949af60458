#pragma once
// UILibrarySkill: one slot of the skill library. It shows an unlocked skill's icon, a
// locked skill's icon under a lock with the chapter whose win unlocks it, or, past the
// last skill of the tab, the lock with the more-skills-to-come text.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/skills/base_skill.h"

class UILibraryController;

class UILibrarySkill : public engine::Behaviour {
public:
    static constexpr const char* EMPTY_SLOT_TEXT = "更多技能\n\n马上就来!";
    static constexpr const char* LOCKED_PREFIX = "解锁在\n";
    static constexpr const char* CHAPTER_FORMAT = "章 %d";
    static constexpr const char* HIGHLIGHT_FORMAT = "<color=yellow>%s</color>";

    int id = 0;
    engine::Ref<engine::Button> btnSlect;
    engine::Ref<engine::Image> skillBg;
    engine::Ref<engine::Image> skillIcon;
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::Text> txtLock;
    engine::Color noneColor{1, 1, 1, 0.15f};
    engine::Color activeSkillColor = engine::Color::White();
    engine::Color passiveSkillColor = engine::Color::White();
    engine::Ref<UILibraryController> libraryController;
    engine::Ref<BaseSkill> skill;

    // unlockIndex: -1 unlocked, 0 and up the skill's entry in the chapter table (locked),
    // below -1 no skill (an empty slot).
    void InitData(UILibraryController* controller, BaseSkill* slotSkill, int unlockIndex);
    void btnSkillClick();

    // The lock text for the skill at that entry of the chapter table: it unlocks when
    // chapter entry + 1 is won.
    static std::string LockedText(int unlockIndex);

};
