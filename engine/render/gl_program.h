#pragma once
// Compiling and linking the renderer's shaders. Sources are written once without a
// #version line; the prefix ("#version 330 core" or "#version 300 es" with highp
// floats) is chosen from the current context.
#include <string>

#include "engine/render/gl.h"

namespace engine::gl {

// The first lines every shader gets on this context.
std::string ShaderPrefix();
// 0 with `error` set (stage and driver log) when it fails.
GLuint BuildProgram(const char* vertexBody, const char* fragmentBody, std::string& error);

// Shader bodies.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::gl
