#pragma once
// Collection of pick-ups around the hero during a run (not built yet: the run only
// starts and stops it).
#include "game/core/vector_gameplay_behavior.h"

class PlayerItemCollect : public VectorGameplayBehavior {
public:
    void StartCollectItem();
    void StopCollectItem();
};
