#pragma once
// The endless ground: tiles around the reference tile (allBg[0]) jump ahead by 100 units
// whenever the hero leaves the 100 x 100 square around it, so there is always ground under
// the hero. Every tile wears the chapter's ground colour, times a tint that the day-night
// cycle fades (DarkerBg); the tint is kept here rather than read back from the tiles, so a
// fade never loses the ground colour underneath.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/hero_run.h"

class BackgroundLoopController : public engine::Behaviour {
public:
    static constexpr float kTileSize = 100.0f;

    engine::Ref<HeroRun> playerController;
    std::vector<engine::Ref<engine::MeshRenderer>> allBg;
    engine::Vector3 playerDirection{0.0f};  // scratch: the step direction, components in {-1, 0, 1}
    int id = 0;                             // index of the current ground material
    bool signalChangeBGColor = false;
    float timeLeft = 0;
    engine::Color targetColor = engine::Color::White();

    // The ground materials by index: their colours.
    std::vector<engine::Color> bgs;
    float patternShade = 0.9f;  // the tiles' pattern colour is the ground colour times this

    void ChangeBackgorundMaterial(int materialId);
    void DarkerBg(float fadeSeconds, engine::Color target);
    // Whether pos lies within the square of half-size radius around center (edges inside);
    // direction gets the way it left on x and z.
    static bool InBoxXZ(engine::Vector3 center, engine::Vector3 pos, float radius, engine::Vector3& direction);

    engine::Color tint() const { return tint_; }
    // The tiles' colour now: the ground material's colour times the tint.
    engine::Color groundColor() const;

    void FixedUpdate() override;

private:
    void ApplyColors();
    engine::Color tint_ = engine::Color::White();
};
