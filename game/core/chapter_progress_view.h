#pragma once
// Where the wave manager shows how far the run is toward its boss (the in-run screen
// in the game).
#include "engine/core/component.h"

class ChapterProgressView : public engine::Behaviour {
public:
    // 0 at the start of the run, 1 when the boss comes.
    virtual void UpdateChappterProgress(float progress) = 0;
};
