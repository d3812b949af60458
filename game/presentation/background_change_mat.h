#pragma once
// Gives one backdrop the ground colour of the current chapter at start (chapter mod 5).
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/render/mesh_renderer.h"

class BackgroundChangeMat : public engine::Behaviour {
public:
    engine::Ref<engine::MeshRenderer> mesh;
    std::vector<engine::Color> bgs;  // the ground materials' colours by index

    static int MaterialIndexFor(int chapter) { return ((chapter % 5) + 5) % 5; }
    void Start() override;
};
