#pragma once
// A busy frame for the drawing tests: a lit crowd of solid meshes of three kinds,
// see-through spheres over them, looping sparks and a canvas of images and texts, all in
// view of a camera at (0, 6, -10) looking down at the origin. Builds into the current
// World's active scene.
#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "engine/render/mesh_renderer.h"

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

// The pieces it is made of, for tests that build frames of their own.
engine::GameObject* AddMesh(engine::PrimitiveMesh mesh, engine::Color color, engine::Vector3 at,
                            engine::Vector3 size = engine::Vector3(1.0f));
// A UI rectangle under canvas, anchored at its lower left corner.
engine::GameObject* AddElement(engine::GameObject* canvas, engine::Vector2 at, engine::Vector2 size);

}  // namespace swarm_test
