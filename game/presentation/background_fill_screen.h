#pragma once
// Start-up helpers that fit a backdrop to the screen's aspect ratio. BGType says where the
// backdrop's own aspect comes from: the bounds of its flat renderer, or two axes of its scale.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"

enum class BGType { Sprite = 0, ScaleXZ = 1, ScaleXY = 2 };

// Grows the backdrop (and childBg with it) when it is taller, relative to its width, than the
// screen. With Sprite the bounds come from sr's world size; a Quad lies in the ground plane,
// so its height is its z extent.
class BackgroundFillScreen : public engine::Behaviour {
public:
    ::BGType BGType = ::BGType::Sprite;
    engine::Ref<engine::MeshRenderer> sr;
    std::vector<engine::Ref<engine::Transform>> childBg;
    engine::Vector3 firstBGScale{1.0f};

    // Height over width of the backdrop as this type reads it; 0 when it cannot tell.
    float BackgroundAspect() const;
    void Start() override;
};

// Fits the backdrop's width to the screen: grows it when it is wider, relative to its height,
// than the screen; a Sprite (taken as 9:16) also grows when it is narrower.
class BackgroundFillScreenVertical : public engine::Behaviour {
public:
    ::BGType BGType = ::BGType::Sprite;
    engine::Vector3 firstBGScale{1.0f};

    void Start() override;
};
