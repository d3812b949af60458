/*
 * Builds the renderer's GL programs and holds their GLSL bodies. BuildProgram puts the context's
 * prefix before each body, compiles the two stages, links them and hands the program to the
 * caller, who must delete it. The attribute locations and uniform names in the bodies are a
 * contract with the code that sets up vertex arrays and looks up uniforms, so both sides must
 * change together.
 */
#include "engine/render/gl_program.h"

#include <vector>

namespace engine::gl {

namespace {

// Returns a shader the caller must delete, or 0 after deleting it and putting the driver's log in
// error.
GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed byte, so log.data() is a valid empty string when the driver reports no
    // log.
    std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(s);
    return 0;
}

}  // namespace

std::string ShaderPrefix() {
    return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
}

// Needs a current context. Each failure path deletes what was made before it, so a return of 0
// leaves no GL objects behind.
GLuint BuildProgram(const char* vertexBody, const char* fragmentBody, std::string& error) {
    const std::string prefix = ShaderPrefix();
    GLuint vs = Compile(GL_VERTEX_SHADER, prefix + vertexBody, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, prefix + fragmentBody, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // An attached shader is only flagged here; the driver frees it when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok) return p;
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(p);
    return 0;
}

// Instance attributes: the model matrix in four columns, colour, pattern colour, pattern.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iPatternColor;
layout(location = 8) in vec4 iPattern;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec4 vColor;
out vec4 vPatternColor;
out vec3 vPattern;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vColor = iColor;
    vPatternColor = iPatternColor;
    vPattern = iPattern.xyz;
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec4 vColor;
in vec4 vPatternColor;
in vec3 vPattern;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
    // Flat shading: the face's own normal from how the surface runs across the pixel,
    // turned to the side the camera sees (true at any scale, squashed or not).
    vec3 normal = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(normal, uCameraPosition - vWorld) < 0.0) normal = -normal;
    vec4 base = vColor;
    if (vPattern.x > 0.5) {
        vec2 cell = vWorld.xz * vPattern.y;
        float mark;
        if (vPattern.x < 1.5) {
            mark = mod(floor(cell.x) + floor(cell.y), 2.0);
        } else {
            vec2 f = abs(fract(cell) - 0.5);
            mark = step(0.46, max(f.x, f.y));
        }
        base.rgb = mix(base.rgb, vPatternColor.rgb, mark * vPatternColor.a);
    }
    float lambert = max(dot(normal, -uLightDirection), 0.0);
    vec3 lit = base.rgb * (vec3(uAmbient) + lambert * uLightColor);
    fragColor = vec4(vPattern.z > 0.5 ? base.rgb : lit, base.a);
}
)";

// The corner is added after the view transform, so the quad faces the camera whatever its
// rotation. Corners of ±0.5 times the size give a quad one size wide, and vOffset runs from -1 to
// 1.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentreSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vOffset;
out vec4 vColor;
void main() {
    vec4 view = uView * vec4(iCentreSize.xyz, 1.0);
    view.xy += aCorner * iCentreSize.w;
    vOffset = aCorner * 2.0;
    vColor = iColor;
    gl_Position = uProjection * view;
}
)";

// Full alpha out to radius 0.35, fading to zero at 1. The quad's corners lie at about 1.41, so
// they are discarded and the particle looks round.
const char* const kParticleFragment = R"(
in vec2 vOffset;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vOffset);
    float a = vColor.a * (1.0 - smoothstep(0.35, 1.0, r));
    if (a < 0.004) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

// Maps pixels to clip space with the origin bottom-left: on a screen 800 wide, x = 0 gives -1, 400
// gives 0 and 800 gives 1.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    fragColor = texture(uAtlas, vUv) * vColor;
}
)";

}  // namespace engine::gl
