#pragma once
// A directional light: it shines along its transform's forward. The renderer lights the
// meshes with the main light, scaled by its intensity, over a fixed ambient term.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class Light final : public Behaviour {
public:
    Color color = Color::White();
    float intensity = 1.0f;

    // The first enabled light (in the order they were shown); null when none is shown.
    static Light* main();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
