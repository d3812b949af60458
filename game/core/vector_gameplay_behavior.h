#pragma once
#include "engine/core/component.h"

// Base of the things that move on the ground plane; the movement code adds its vector helpers here.
class VectorGameplayBehavior : public engine::Behaviour {};
