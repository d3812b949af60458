#pragma once
// The full-screen panel that swallows every touch (the scene loader's, in the game).
// Holders count: each ShowBlockPanel(true) needs its own ShowBlockPanel(false), so one
// holder lifting its block cannot end a block another still needs.
#include "engine/core/component.h"

class InputBlock : public engine::Behaviour {
public:
    virtual void ShowBlockPanel(bool visible) = 0;
    // How many holders the panel has now.
    virtual int blockHolders() const = 0;
};
