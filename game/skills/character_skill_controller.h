#pragma once
// Marks the object that carries the hero's skill copies.
#include "engine/core/component.h"

class CharacterSkillController : public engine::Behaviour {};
