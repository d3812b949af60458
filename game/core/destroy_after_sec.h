#pragma once
// Destroys its whole object a while after its first frame: in real time when
// ignoreTimeScale is set, in game time otherwise. Not pooled.
#include "engine/core/component.h"
#include "engine/core/routine.h"

class DestroyAfterSec : public engine::Behaviour {
public:
    float duration = 0;
    bool ignoreTimeScale = false;

    void Start() override;

private:
    engine::Routine IEDestroy();
};
