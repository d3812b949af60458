#pragma once
// The skill classes as far as the run and the skill pool need them today: an id unique
// in the pool, a name and a kind. The skill framework builds on these.
#include <string>

#include "engine/core/component.h"

class BaseSkill : public engine::Behaviour {
public:
    int id = 0;
    std::string skillName;
    std::string description;
    std::string icon;
    virtual bool IsActiveSkill() const = 0;
};

class ActiveSkill : public BaseSkill {
public:
    bool IsActiveSkill() const override { return true; }
};

class PassiveSkill : public BaseSkill {
public:
    bool IsActiveSkill() const override { return false; }
};
