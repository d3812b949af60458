// PNG screenshots through stb_image_write (its implementation lives in this file only).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Debug::LogError("render: " + path + ": no picture to write (" + std::to_string(width) + "x" +
                        std::to_string(height) + ", " + std::to_string(rgba.size()) + " bytes)");
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Debug::LogError("render: " + path + ": the PNG cannot be written");
        return false;
    }
    return true;
}

}  // namespace engine
