// Placeholder until the OpenGL backend lands: no GL drawing yet.
#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace engine {

std::unique_ptr<Renderer> MakeGlRenderer(const GlRendererDef&) {
    Debug::LogError("render: the OpenGL backend is not built yet");
    return nullptr;
}

bool WritePng(const std::string& path, int, int, const std::vector<std::uint8_t>&) {
    Debug::LogError("render: " + path + ": PNG writing is not built yet");
    return false;
}

}  // namespace engine
