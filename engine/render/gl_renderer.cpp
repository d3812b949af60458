// The OpenGL 3.3 core / OpenGL ES 3.0 backend. A frame is: clear to the camera's
// background, meshes instanced per primitive (opaque, then see-through), all particles
// in one instanced draw, then the whole UI in one draw from the glyph atlas; each frame
// ends fenced, so the driver never queues more than two (engine/render/frame_fences.h).
#include <SDL.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <optional>

#include "engine/core/leak_check.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/frame_fences.h"
#include "engine/render/gl.h"
#include "engine/render/gl_program.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/light.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_batch.h"
#include "engine/render/ui_batch.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_tree.h"
#include "engine/view/camera.h"
#include "engine/view/screen.h"

namespace engine {

namespace {

// The state sets a frame draws with. A driver builds what it needs for each on the
// first draw with it, and keeps part of that for the process's life.
enum class Pipeline { SolidMeshes, SeeThroughMeshes, Particles, Ui, Count };

// Used only while there is a main light. Without one, DrawScene sends an ambient of 1 and a black
// light colour instead.
constexpr float kAmbient = 0.35f;

// A growable stream buffer: reallocated only when a frame needs more than it has.
struct StreamBuffer {
    // Made in InitGl and deleted in ~GlRenderer. The struct frees nothing itself, so a copy would
    // share the same GL buffer.
    GLuint id = 0;
    std::size_t capacity = 0;
    // Leaves the buffer bound to `target`. Growth adds half again: 1000 bytes allocate 1500, so a
    // later 1400 fits without a new allocation, while 1600 allocates 2400. Growing drops the old
    // contents, which is fine because data is written from offset 0 on each call. With zero bytes
    // it only binds.
    void Upload(GLenum target, const void* data, std::size_t bytes) {
        glBindBuffer(target, id);
        if (bytes > capacity) {
            capacity = bytes + bytes / 2;
            glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        }
        if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }
};

// Writes into the vertex array bound now, and the pointer refers to the buffer bound to
// GL_ARRAY_BUFFER at the time of the call, so both must be bound first. `offset` is a byte
// position in that buffer, passed as a pointer because the GL call wants one. A divisor of 1 steps
// the attribute once per instance, 0 once per vertex.
void FloatAttrib(GLuint index, int size, std::size_t stride, std::size_t offset, bool instanced) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(index, instanced ? 1 : 0);
}

// Owns its GL objects through raw names, so the context it was made on must be current for each
// call and for its destruction. Init must succeed before Render. Render leaves behind the stats,
// the size and the framebuffer name that stats() and ReadPixels hand out or use until the next
// Render.
class GlRenderer final : public Renderer {
public:
    ~GlRenderer() override;
    bool Init(const GlRendererDef& def);

    const char* name() const override { return "gl"; }
    void Render(World& world, int width, int height) override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    const RenderStats& stats() const override { return stats_; }

private:
    bool InitGl();
    void DrawScene(World& world, const Camera& camera);
    void DrawMeshGroups(const std::array<std::vector<MeshInstance>, kPrimitiveMeshCount>& groups,
                        Pipeline pipeline, std::size_t& offset);
    // Makes one draw call, timed into the frame's stats.
    template <class F>
    void Draw(Pipeline pipeline, F&& call);
    void DrawUi();

    GLuint meshProgram_ = 0, particleProgram_ = 0, uiProgram_ = 0;
    std::array<GLuint, kPrimitiveMeshCount> meshVao_{}, meshVbo_{}, meshIbo_{};
    // Holds the number of indices, not of distinct vertices: it is the count given to
    // glDrawElementsInstanced.
    std::array<GLsizei, kPrimitiveMeshCount> meshVertexCount_{};
    GLuint particleVao_ = 0, cornerVbo_ = 0, uiVao_ = 0, atlasTexture_ = 0;
    StreamBuffer instances_, particles_, uiVertices_;
    GLint uCameraPosition_ = -1;
    GLint uViewProjection_ = -1, uLightDirection_ = -1, uLightColor_ = -1, uAmbient_ = -1;
    GLint uView_ = -1, uProjection_ = -1, uScreen_ = -1, uAtlas_ = -1;

    FrameFences fences_;
    SceneBatch scene_;
    UiBatchBuilder ui_;
    std::vector<ui::GraphicItem> uiItems_;
    GlyphAtlas atlas_;
    RenderStats stats_;
    // One flag per Pipeline value, set at its first draw and not cleared afterwards, so the
    // allocation scope in Draw opens at most once per state set for this renderer.
    std::array<bool, static_cast<std::size_t>(Pipeline::Count)> drawnWith_{};
    GLint framebuffer_ = 0;
    int width_ = 0, height_ = 0;
};

// Also runs after a failed Init, when some names are still 0; GL ignores 0 in these delete calls.
// The fences and the atlas are members, so they are destroyed after this body, and the context has
// to stay current until then.
GlRenderer::~GlRenderer() {
    glDeleteProgram(meshProgram_);
    glDeleteProgram(particleProgram_);
    glDeleteProgram(uiProgram_);
    glDeleteVertexArrays(kPrimitiveMeshCount, meshVao_.data());
    glDeleteBuffers(kPrimitiveMeshCount, meshVbo_.data());
    glDeleteBuffers(kPrimitiveMeshCount, meshIbo_.data());
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteVertexArrays(1, &uiVao_);
    const GLuint buffers[] = {cornerVbo_, instances_.id, particles_.id, uiVertices_.id};
    glDeleteBuffers(4, buffers);
    glDeleteTextures(1, &atlasTexture_);
}

// Only a GL failure makes this false. The result of OpenFont is ignored on purpose of the flow
// here: without a font the renderer still draws meshes, particles and the UI's plain shapes.
bool GlRenderer::Init(const GlRendererDef& def) {
    {
        // The shader compiler and the driver's first objects keep some of what they
        // allocate for the process's life.
        DriverAllocationScope driverSetUp;
        if (!InitGl()) return false;
    }
    const std::string font = !def.fontPath.empty()
                                 ? def.fontPath
                                 : Settings::GetString("font_path", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
    atlas_.OpenFont(font, def.fontIndex);
    return true;
}

bool GlRenderer::InitGl() {
    std::string error;
    meshProgram_ = gl::BuildProgram(gl::kMeshVertex, gl::kMeshFragment, error);
    // Each program is built only if the one before it was, so a failure leaves the later names at
    // 0. Testing uiProgram_ alone therefore covers all three, and `error` still holds the message
    // of the one that failed.
    if (meshProgram_) particleProgram_ = gl::BuildProgram(gl::kParticleVertex, gl::kParticleFragment, error);
    if (particleProgram_) uiProgram_ = gl::BuildProgram(gl::kUiVertex, gl::kUiFragment, error);
    if (!uiProgram_) {
        Debug::LogError("render: a shader does not build on this context: " + error);
        return false;
    }
    // A uniform the linked program does not use gives -1, and glUniform calls silently ignore that
    // location, so these need no check.
    uViewProjection_ = glGetUniformLocation(meshProgram_, "uViewProjection");
    uLightDirection_ = glGetUniformLocation(meshProgram_, "uLightDirection");
    uLightColor_ = glGetUniformLocation(meshProgram_, "uLightColor");
    uAmbient_ = glGetUniformLocation(meshProgram_, "uAmbient");
    uCameraPosition_ = glGetUniformLocation(meshProgram_, "uCameraPosition");
    uView_ = glGetUniformLocation(particleProgram_, "uView");
    uProjection_ = glGetUniformLocation(particleProgram_, "uProjection");
    uScreen_ = glGetUniformLocation(uiProgram_, "uScreen");
    uAtlas_ = glGetUniformLocation(uiProgram_, "uAtlas");

    // These names must exist before the vertex arrays below are set up, since the particle and UI
    // arrays record them. Later growth calls glBufferData on the same name, so the recorded
    // pointers stay valid and need no new setup.
    glGenBuffers(1, &instances_.id);
    glGenBuffers(1, &particles_.id);
    glGenBuffers(1, &uiVertices_.id);

    glGenVertexArrays(kPrimitiveMeshCount, meshVao_.data());
    glGenBuffers(kPrimitiveMeshCount, meshVbo_.data());
    glGenBuffers(kPrimitiveMeshCount, meshIbo_.data());
    for (int k = 0; k < kPrimitiveMeshCount; ++k) {
        // Welding gives an indexed mesh. The indices are 16-bit, which has to agree with
        // GL_UNSIGNED_SHORT in DrawMeshGroups.
        const IndexedMesh mesh = WeldMesh(BuildPrimitiveMesh(static_cast<PrimitiveMesh>(k)));
        meshVertexCount_[k] = static_cast<GLsizei>(mesh.indices.size());
        glBindVertexArray(meshVao_[k]);
        glBindBuffer(GL_ARRAY_BUFFER, meshVbo_[k]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.positions.size() * sizeof(Vector3)),
                     mesh.positions.data(), GL_STATIC_DRAW);
        FloatAttrib(0, 3, sizeof(Vector3), 0, false);
        // The element buffer binding is part of the vertex array's state, so this has to come
        // while meshVao_[k] is bound. DrawMeshGroups then only binds the vertex array to get its
        // indices.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIbo_[k]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
    }

    // A unit square centred on the origin, in triangle strip order: bottom left, bottom right, top
    // left, top right. One copy serves as the base shape for each particle instance.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    glGenBuffers(1, &cornerVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    FloatAttrib(0, 2, 2 * sizeof(float), 0, false);
    // From here the pointers read the per-particle buffer, while attribute 0 keeps reading the
    // corners: each attribute remembers the buffer that was bound when it was set.
    glBindBuffer(GL_ARRAY_BUFFER, particles_.id);
    FloatAttrib(1, 4, sizeof(ParticleInstance), offsetof(ParticleInstance, position), true);
    FloatAttrib(2, 4, sizeof(ParticleInstance), offsetof(ParticleInstance, color), true);

    glGenVertexArrays(1, &uiVao_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertices_.id);
    FloatAttrib(0, 2, sizeof(UiVertex), offsetof(UiVertex, position), false);
    FloatAttrib(1, 2, sizeof(UiVertex), offsetof(UiVertex, uv), false);
    FloatAttrib(2, 4, sizeof(UiVertex), offsetof(UiVertex, color), false);
    glBindVertexArray(0);

    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // The default minifying filter needs mipmaps. Only level 0 is uploaded, so without this line
    // the texture would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GlyphAtlas::kSize, GlyphAtlas::kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 atlas_.pixels().data());
    // The atlas starts with all its rows marked as changed. The call above has just uploaded them,
    // so the mark is taken and dropped here; otherwise the first UI draw would send the whole
    // texture again.
    int first = 0, rows = 0;
    atlas_.TakeDirtyRows(first, rows);
    return true;
}

// The fence wait comes before any GL work of the frame and EndFrame after the last draw, so the
// two must stay the first and last steps. Without a main camera the target is cleared to black and
// only the UI is drawn.
void GlRenderer::Render(World& world, int width, int height) {
    fences_.WaitForFreeSlot();
    stats_ = {};
    // The caller picks the target by binding it beforehand. Its name is kept so that ReadPixels
    // reads the same one even if another is bound by then.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer_);
    width_ = width;
    height_ = height;
    glViewport(0, 0, width, height);
    const Camera* camera = Camera::main();
    const Color bg = camera ? camera->backgroundColor : Color::Black();
    // glClear obeys the depth mask, so with depth writes off the old depth values would survive
    // into this frame.
    glDepthMask(GL_TRUE);
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    if (camera) DrawScene(world, *camera);
    DrawUi();
    glBindVertexArray(0);
    fences_.EndFrame();
}

template <class F>
void GlRenderer::Draw(Pipeline pipeline, F&& call) {
    // The first draw with each state set is the driver's first use of it: what the
    // driver keeps from it is not ours to leak-check.
    bool& drawnBefore = drawnWith_[static_cast<std::size_t>(pipeline)];
    // An optional, so that the scope can be opened conditionally and still last until the function
    // ends, covering the draw call below.
    std::optional<DriverAllocationScope> driverFirstUse;
    if (!drawnBefore) driverFirstUse.emplace();
    drawnBefore = true;
    // Measures the CPU time spent inside the call. The GPU may run the work later, so this is not
    // the time the drawing takes.
    const auto t0 = std::chrono::steady_clock::now();
    call();
    stats_.drawCallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    ++stats_.drawCalls;
}

// Draws one instanced call for each primitive that has instances, reading them from the shared
// instance buffer. `offset` is the byte position of the next group and carries on between calls:
// with 3 opaque and 2 see-through instances, the second call starts at 3 * sizeof(MeshInstance).
// The groups must thus be walked in the order DrawScene uploaded them, skipping empty ones the
// same way.
void GlRenderer::DrawMeshGroups(const std::array<std::vector<MeshInstance>, kPrimitiveMeshCount>& groups,
                                Pipeline pipeline, std::size_t& offset) {
    for (int k = 0; k < kPrimitiveMeshCount; ++k) {
        const auto& list = groups[static_cast<std::size_t>(k)];
        if (list.empty()) continue;
        glBindVertexArray(meshVao_[k]);
        glBindBuffer(GL_ARRAY_BUFFER, instances_.id);
        const std::size_t s = sizeof(MeshInstance);
        // A matrix attribute takes four consecutive locations, one per vec4, here 2 to 5. The
        // pointers are set again for each group because GL 3.3 and ES 3.0 have no base-instance
        // draw; moving the start offset does that job.
        for (GLuint c = 0; c < 4; ++c)
            FloatAttrib(2 + c, 4, s, offset + offsetof(MeshInstance, model) + c * sizeof(Vector4), true);
        FloatAttrib(6, 4, s, offset + offsetof(MeshInstance, color), true);
        FloatAttrib(7, 4, s, offset + offsetof(MeshInstance, patternColor), true);
        FloatAttrib(8, 4, s, offset + offsetof(MeshInstance, pattern), true);
        Draw(pipeline, [&] {
            glDrawElementsInstanced(GL_TRIANGLES, meshVertexCount_[k], GL_UNSIGNED_SHORT, nullptr,
                                    static_cast<GLsizei>(list.size()));
        });
        offset += list.size() * s;
    }
}

// Sorts the work into passes by state: solid meshes with depth writes, see-through meshes, then
// particles, both blended and without depth writes. They still test against the depth of the solid
// ones, so a wall hides what is behind it.
void GlRenderer::DrawScene(World& world, const Camera& camera) {
    scene_.Collect(world);
    stats_.meshInstances = scene_.meshInstanceCount();
    stats_.particles = static_cast<int>(scene_.particles.size());
    const Matrix4x4 view = camera.worldToCameraMatrix();
    const Matrix4x4 projection = camera.projectionMatrix();
    const Matrix4x4 viewProjection = projection * view;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    if (stats_.meshInstances > 0) {
        // One upload for every group, opaque ones first, in the order they are drawn.
        const std::size_t bytes = static_cast<std::size_t>(stats_.meshInstances) * sizeof(MeshInstance);
        glBindBuffer(GL_ARRAY_BUFFER, instances_.id);
        if (bytes > instances_.capacity) {
            // Sized once for all groups together, because growing between groups would throw away
            // those already written. The spare half lets the count rise for a while without
            // another allocation.
            instances_.capacity = bytes + bytes / 2;
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.capacity), nullptr, GL_STREAM_DRAW);
        }
        std::size_t at = 0;
        for (const auto* groups : {&scene_.opaque, &scene_.transparent}) {
            for (const auto& list : *groups) {
                if (list.empty()) continue;
                const std::size_t n = list.size() * sizeof(MeshInstance);
                glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(n), list.data());
                at += n;
            }
        }
        glUseProgram(meshProgram_);
        glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, &viewProjection[0][0]);
        const Vector3 eye = camera.transform()->position();
        glUniform3f(uCameraPosition_, eye.x, eye.y, eye.z);
        const Light* light = Light::main();
        if (light) {
            // Only the direction is normalized; the intensity goes into the colour instead. A
            // colour channel of 0.5 at intensity 2 is sent as 1.0.
            const Vector3 dir = math::Normalize(light->transform()->forward());
            const float i = light->intensity;
            glUniform3f(uLightDirection_, dir.x, dir.y, dir.z);
            glUniform3f(uLightColor_, light->color.r * i, light->color.g * i, light->color.b * i);
            glUniform1f(uAmbient_, kAmbient);
        } else {
            glUniform3f(uLightDirection_, 0.0f, -1.0f, 0.0f);
            glUniform3f(uLightColor_, 0.0f, 0.0f, 0.0f);
            glUniform1f(uAmbient_, 1.0f);
        }
        std::size_t offset = 0;
        // Set explicitly because the UI pass of the previous frame leaves blending on.
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        DrawMeshGroups(scene_.opaque, Pipeline::SolidMeshes, offset);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque. Drawing alpha 0.25 over
        // 1 gives 0.25 + 1 * 0.75 = 1; using GL_SRC_ALPHA there too would give 0.8125 and leave
        // holes in a saved image's alpha.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces must not write depth, or one drawn first would hide another one behind
        // it that comes later.
        glDepthMask(GL_FALSE);
        // Only the near side of a see-through mesh, or it shows twice. The view keeps the
        // world's left-handed look (x right, y up, z ahead), so outward faces wind clockwise.
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        DrawMeshGroups(scene_.transparent, Pipeline::SeeThroughMeshes, offset);
        glDisable(GL_CULL_FACE);
    }

    if (!scene_.particles.empty()) {
        // May reallocate the buffer, but under the same name, so particleVao_ needs no update
        // before the draw.
        particles_.Upload(GL_ARRAY_BUFFER, scene_.particles.data(), scene_.particles.size() * sizeof(ParticleInstance));
        glUseProgram(particleProgram_);
        glUniformMatrix4fv(uView_, 1, GL_FALSE, &view[0][0]);
        glUniformMatrix4fv(uProjection_, 1, GL_FALSE, &projection[0][0]);
        // Blend state is set again here because the mesh block above is skipped when there are no
        // mesh instances.
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glBindVertexArray(particleVao_);
        Draw(Pipeline::Particles, [&] {
            glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(scene_.particles.size()));
        });
    }
    // Hands depth writes back switched on, whichever of the two blocks above ran.
    glDepthMask(GL_TRUE);
}

// Build comes before the dirty rows are taken, because laying out text can add glyphs to the
// atlas. Taking them first would draw this frame's new glyphs from texture rows not yet uploaded.
void GlRenderer::DrawUi() {
    uiItems_.clear();
    ui::CollectGraphics(EventSystem::Current().RootCanvases(), uiItems_);
    ui_.Build(uiItems_, atlas_);
    stats_.uiQuads = ui_.quadCount();
    stats_.glyphs = ui_.glyphCount();
    const auto& verts = ui_.vertices();
    // Returning here leaves the changed rows marked in the atlas, so they are uploaded by the next
    // frame that has something to draw.
    if (verts.empty()) return;
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    int first = 0, rows = 0;
    if (atlas_.TakeDirtyRows(first, rows)) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Sends full-width rows, so the source needs only a start offset and no row length
        // setting. With `first` at 129 the data starts 129 * 2048 * 4 = 1056768 bytes in.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, GlyphAtlas::kSize, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                        atlas_.pixels().data() + static_cast<std::size_t>(first) * GlyphAtlas::kSize * 4);
    }
    uiVertices_.Upload(GL_ARRAY_BUFFER, verts.data(), verts.size() * sizeof(UiVertex));
    // Without the depth test, UI triangles cover the scene and each other purely in vertex order.
    // DrawScene turns the test on again for its own passes.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(uiProgram_);
    const Vector2 screen = Screen::size();
    glUniform2f(uScreen_, screen.x, screen.y);
    glUniform1i(uAtlas_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glBindVertexArray(uiVao_);
    Draw(Pipeline::Ui, [&] { glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size())); });
}

// Returns the last rendered frame as tightly packed RGBA, top row first; false until a Render with
// a positive size has run. For a window surface, call it before the swap, since the back buffer's
// contents are undefined afterwards.
bool GlRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (width_ <= 0 || height_ <= 0) return false;
    width = width_;
    height = height_;
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    rgba.resize(row * static_cast<std::size_t>(height_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(framebuffer_));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads bottom row first.
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from both ends towards the middle. With 5 rows it swaps 0 with 4 and 1 with 3,
    // and row 2 stays where it is.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = rgba.data() + static_cast<std::size_t>(height_ - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return true;
}

}  // namespace

// Returns null, with the reason logged, when there is no context, when it is too old or when the
// shaders fail to build.
std::unique_ptr<Renderer> MakeGlRenderer(const GlRendererDef& def) {
    if (!SDL_GL_GetCurrentContext()) {
        Debug::LogError("render: no current OpenGL context; the GL renderer needs one");
        return nullptr;
    }
    // The version comes as major * 10 + minor, so 3.3 is 33. Desktop 3.2 gives 32 and is refused,
    // while ES 3.0 gives 30 and passes.
    const int version = epoxy_gl_version();
    const bool desktop = epoxy_is_desktop_gl();
    if ((desktop && version < 33) || (!desktop && version < 30)) {
        Debug::LogError(StrFormat("render: OpenGL%s %d.%d is too old (3.3 core or ES 3.0 needed)", desktop ? "" : " ES",
                                  version / 10, version % 10));
        return nullptr;
    }
    auto r = std::make_unique<GlRenderer>();
    if (!r->Init(def)) return nullptr;
    return r;
}

}  // namespace engine
