#pragma once
// The in-run skill HUD: a row of four active slots and a row of four passive slots under
// the top bar, and the cast panel's three rewarded helps down the right edge.
#include <vector>

#include "engine/core/game_object.h"

class PanelCastSkill;
class PlayerItemCollect;
class PlayerPhysics;
class PlayerSkills;
class UIPlayerSkillSlot;

struct SkillHud {
    std::vector<UIPlayerSkillSlot*> activeSlots;
    std::vector<UIPlayerSkillSlot*> passiveSlots;
    PanelCastSkill* castPanel = nullptr;
};

// Builds the slots (empty) and the panel on the in-run screen.
SkillHud BuildSkillHud(engine::GameObject* inRun);

// Hands the slots to the hero's skill set and the hero's parts to the panel.
void WireSkillHud(const SkillHud& hud, PlayerSkills* skills, PlayerPhysics* physics, PlayerItemCollect* collect);
