#pragma once
// A busy frame to draw: ground tiles, a crowd of enemies made of a few primitives each,
// projectiles, pick-ups, particle systems and a full HUD canvas (images, texts with
// Chinese, a joystick), as a run of the game looks at its busiest. The render benchmarks
// measure it. Builds into the current World's active scene.
namespace swarm_bench {

struct ShowcaseDef {
    int enemies = 300;
    int projectiles = 200;
    int pickups = 500;
    int particleSystems = 4;
    int images = 40;
    int texts = 15;
    bool joystick = true;
};

void BuildShowcase(const ShowcaseDef& def = {});

}  // namespace swarm_bench
