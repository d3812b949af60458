/*
 * Forwards the draw phase to whichever backend is set, and supplies the do-nothing backend.
 */
#include "engine/render/renderer.h"

#include "engine/core/world.h"
#include "engine/view/screen.h"

namespace engine {

namespace {

class NullRenderer final : public Renderer {
public:
    const char* name() const override { return "null"; }
    void Render(World&, int, int) override {}
    // Leaves the vector and both sizes untouched, so callers must check the result before using
    // them.
    bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
    const RenderStats& stats() const override { return stats_; }

private:
    // Never written, so stats() keeps returning the zeros set by the member initialisers.
    RenderStats stats_;
};

}  // namespace

std::unique_ptr<Renderer> MakeNullRenderer() { return std::make_unique<NullRenderer>(); }

void RenderSystem::OnDraw() {
    // Until a renderer is set, the draw phase does nothing.
    if (renderer_) renderer_->Render(World::Current(), Screen::width(), Screen::height());
}

}  // namespace engine
