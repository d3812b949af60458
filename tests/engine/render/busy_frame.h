#pragma once
// A busy frame for the drawing tests: a lit crowd of solid meshes of three kinds,
// see-through spheres over them, looping sparks and a canvas of images and texts, all in
// view of a camera at (0, 6, -10) looking down at the origin. Builds into the current
// World's active scene.
namespace swarm_test {

struct BusyFrameDef {
    int cubes = 12;
    int spheres = 12;
    int capsules = 12;
    int seeThrough = 6;  // spheres at half alpha
    int sparkSystems = 2;
    int images = 8;
    int texts = 3;  // "Wave 7 / 20"
};

void BuildBusyFrame(const BusyFrameDef& def = {});

}  // namespace swarm_test
