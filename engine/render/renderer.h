#pragma once
// The fixed set of calls every drawing backend provides (null, OpenGL). A backend draws
// the current World as the main camera sees it: shown MeshRenderers lit by the main
// light, particles as billboards, the joysticks, and the UI on top (world-space canvases
// first, then screen canvases by sort order).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/system.h"

namespace engine {

class World;

struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int particles = 0;
    int uiQuads = 0;
    int glyphs = 0;
    // Wall time spent inside the draw calls. A software driver (Mesa's llvmpipe) runs its
    // vertex pipeline there, on our thread; a GPU driver returns at once. What the renderer
    // itself costs is the frame's time less this.
    double drawCallMs = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // Short tag for log lines ("null", "gl").
    virtual const char* name() const = 0;
    // Draws one frame of the world into the current framebuffer of width x height pixels.
    virtual void Render(World& world, int width, int height) = 0;
    // The last frame drawn, RGBA8, top row first. False when the backend keeps no pixels.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
    // What the last frame took.
    virtual const RenderStats& stats() const = 0;
};

struct GlRendererDef {
    // A font file; empty: the "font_path" setting, then the system's Noto Sans CJK.
    std::string fontPath;
    // Index of the face inside a font collection (2: Simplified Chinese in Noto Sans CJK).
    int fontIndex = 2;
};

// Draws nothing; counts nothing. Headless runs use it.
std::unique_ptr<Renderer> MakeNullRenderer();
// OpenGL 3.3 core or OpenGL ES 3.0; needs a current context. Null, with one log line
// naming what failed, when the context or a shader is not fit; a missing font only loses
// the texts (also one log line).
std::unique_ptr<Renderer> MakeGlRenderer(const GlRendererDef& def = {});

// Draws the world through its renderer during the frame's draw phase.
class RenderSystem final : public System {
public:
    void SetRenderer(std::unique_ptr<Renderer> renderer) { renderer_ = std::move(renderer); }
    Renderer* renderer() { return renderer_.get(); }
    void OnDraw() override;

private:
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine
