#pragma once
// The ground under the hero. For now it keeps the chapter's ground material; the
// moving tiles and their drawing come with the renderer.
#include "engine/core/component.h"

class BackgroundLoopController : public engine::Behaviour {
public:
    int id = 0;  // index of the current ground material
    void ChangeBackgorundMaterial(int materialId) { id = materialId; }
};
