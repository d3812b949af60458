#pragma once
// BlockCanvas: the full-screen object that swallows every touch while the game must not
// take input (scene changes, ads). One per process: a second one removes itself.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class BlockCanvas : public engine::Behaviour {
public:
    static inline engine::Ref<BlockCanvas> Instance;

    engine::Ref<engine::GameObject> blockObject;

    void Awake() override;
    void OnDestroy() override;

    void BlockInteract(bool visible);
};
