#pragma once
// Every skill of the hero: an id unique in the skill pool, what the popups and the HUD
// show, and a level that grows with each pick. Owned skills are copies of templates
// made from assets/skills.json.
#include <string>

#include "engine/core/ref.h"
#include "game/core/vector_gameplay_behavior.h"
#include "game/player/fake2d_phys_unit.h"

class BaseSkill : public VectorGameplayBehavior {
public:
    int id = 0;
    engine::Ref<Fake2dPhysUnit> host;  // the hero's physics unit, set when the copy is made
    std::string skillName;
    std::string skillDescription;
    std::string iconSkill;  // the icon's name in the game's icon set
    // Active skills: a 0-based index into their tables. Passive skills count from 1.
    int level = 0;

    virtual void Activate() {}
    virtual void ReActivate() {}
    virtual void DeActivate() {}
    virtual int MaxLevel() const { return 10; }
    bool IsMax() const { return level >= MaxLevel() - 1; }
    virtual bool IsActiveSkill() const = 0;
};
