#pragma once
// One HUD slot during a run: locked while empty, then the skill's icon on a background
// coloured by its kind, with a cooldown overlay for an active skill.
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "game/skills/skill_views.h"

class BaseSkill;

class UIPlayerSkillSlot : public SkillSlotView {
public:
    engine::Color noneColor{0.15f, 0.15f, 0.2f, 0.8f};
    engine::Color activeSkillColor{0.2f, 0.4f, 0.7f, 1.0f};
    engine::Color passiveSkillColor{0.25f, 0.55f, 0.35f, 1.0f};
    engine::Ref<engine::Image> borderImage;
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::Image> icLock;
    engine::Ref<engine::Image> iconSkill;
    engine::Ref<engine::Image> cooldown;  // filled 0 to 1

    void ResetData() override;
    void AddSkillData(ActiveSkill* skill) override;
    void AddSkillData(PassiveSkill* skill) override;
    void SetCooldown(float percent) override;

private:
    void ShowSkill(const BaseSkill* skill, engine::Color background);
};
