#pragma once
// A unit's meshes turn pale for a moment when it is hit, so every hit reads on screen.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"

class HitFlash : public engine::Behaviour {
public:
    float whiteness = 0.65f;  // 0 keeps the colours, 1 turns them white

    // Pale for `seconds` of game time from now; a hit during a flash extends it.
    void Flash(float seconds = 0.1f);
    bool flashing() const { return left_ > 0; }

    void Update() override;
    void OnDisable() override;

private:
    struct Tinted {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::Color color;
    };
    void Restore();
    std::vector<Tinted> tinted_;
    float left_ = 0;
};
