// Draws small scenes off-screen through the GL backend and reads the pixels back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/object_api.h"
#include "engine/log/log.h"
#include "engine/particles/particle_system.h"
#include "engine/render/gl_framebuffer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_set.h"
#include "engine/ui/text.h"
#include "engine/view/camera.h"
#include "engine/view/screen.h"
#include "tests/engine/render/busy_frame.h"
#include "tests/engine/render/gl_test_context.h"
#include "tests/support/renderer_required.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

using namespace engine;
using swarm_test::AddElement;
using swarm_test::AddMesh;

// Shared by the context, Screen, the framebuffer and every Render call, so a screen coordinate
// names exactly one pixel of the picture read back.
constexpr int kW = 180, kH = 320;

struct Pixel {
    int r, g, b;
};

// Gives each test an off-screen context, an empty scene and a bound framebuffer. A test fills the
// scene, calls Make and Draw, then checks colours with At and counts with stats().
class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The context has to exist before target_ is created, and without one the test skips or
        // fails here, before any GL work.
        gl_ = std::make_unique<swarm_test::GlTestContext>(kW, kH);
        if (!gl_->ok()) SKIP_OR_FAIL_WITHOUT_RENDERER("no off-screen GL context: " + gl_->error());
        SceneManager::RegisterScene("Boot", [](Scene&) {});
        world_.LoadFirstScene("Boot");
        Screen::SetSize(kW, kH);
        ASSERT_TRUE(target_.Create(kW, kH));
        target_.Bind();
    }

    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // Callers therefore check for null again before dereferencing.
    std::unique_ptr<Renderer> Make(GlRendererDef def = {}) {
        auto r = MakeGlRenderer(def);
        EXPECT_NE(r, nullptr);
        return r;
    }

    // Refreshes pixels_, w_ and h_, so it must run before At. The size checks matter because At
    // computes its index from kW and kH.
    void Draw(Renderer& r) {
        r.Render(world_, kW, kH);
        ASSERT_TRUE(r.ReadPixels(pixels_, w_, h_));
        ASSERT_EQ(w_, kW);
        ASSERT_EQ(h_, kH);
    }

    // Screen coordinates: origin bottom-left, as Camera and the UI give them.
    Pixel At(int x, int y) const {
        // The buffer holds four bytes a pixel with the top row first, so y is flipped: At(30, 25)
        // reads row 294, byte (294 * 180 + 30) * 4 = 211800. Nothing is clamped: x must stay
        // within 0..179 and y within 0..319.
        const std::size_t i = (static_cast<std::size_t>(kH - 1 - y) * kW + static_cast<std::size_t>(x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }

    static Camera* AddCamera(Vector3 at, Vector3 euler) {
        GameObject* go = CreateGameObject("Camera");
        go->transform()->SetPosition(at);
        go->transform()->SetRotation(math::Euler(euler));
        auto* c = go->AddComponent<Camera>();
        // Black lets tests read a zero channel as "nothing drawn here" and keeps the blending sums
        // simple.
        c->backgroundColor = Color::Black();
        return c;
    }
    static void AddLight() {
        GameObject* go = CreateGameObject("Light");
        go->transform()->SetRotation(math::Euler({50, 30, 0}));
        go->AddComponent<Light>();
    }
    // A canvas in screen pixels.
    static GameObject* AddCanvas() {
        GameObject* go = CreateGameObject("Canvas");
        auto* c = go->AddComponent<Canvas>();
        // One canvas unit is one pixel, so the rectangles given to AddElement can be probed with
        // At directly.
        c->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
        return go;
    }

    // Declared first, so destroyed last: the context outlives target_ and world_. The renderer is
    // a local of the test body and goes before all of them.
    std::unique_ptr<swarm_test::GlTestContext> gl_;
    World world_;
    GlFramebuffer target_;
    std::vector<std::uint8_t> pixels_;
    int w_ = 0, h_ = 0;
};

TEST_F(GlRendererTest, MeshesLandWhereTheCameraProjectsThemAndUiDrawsOnTop) {
    Camera* camera = AddCamera({0, 6, -10}, {30, 0, 0});
    AddLight();
    AddMesh(PrimitiveMesh::Cube, {1, 0, 0, 1}, {-2.5f, 0, 0}, Vector3(1.5f));
    AddMesh(PrimitiveMesh::Sphere, {0, 0, 1, 1}, {2.5f, 0, 0}, Vector3(1.5f));
    GameObject* canvas = AddCanvas();
    AddElement(canvas, {10, 10}, {40, 30})->AddComponent<Image>()->color = {0, 1, 0, 1};
    auto* text = AddElement(canvas, {10, 250}, {160, 60})->AddComponent<Text>();
    text->fontSize = 28;
    text->SetText("Hi 你好");
    auto r = Make();
    ASSERT_NE(r, nullptr);
    Draw(*r);

    const Vector3 red = camera->WorldToScreenPoint({-2.5f, 0, 0});
    const Vector3 blue = camera->WorldToScreenPoint({2.5f, 0, 0});
    // World +x is screen right.
    EXPECT_LT(red.x, kW / 2.0f);
    EXPECT_GT(blue.x, kW / 2.0f);
    // The camera's own projection picks the pixel to probe, so this checks that the renderer and
    // WorldToScreenPoint agree.
    const Pixel pr = At(static_cast<int>(red.x), static_cast<int>(red.y));
    // Lighting changes the shade, so the main channel only has to be clearly present while the
    // other two stay near zero.
    EXPECT_GT(pr.r, 60);
    EXPECT_LT(pr.g + pr.b, 20);
    const Pixel pb = At(static_cast<int>(blue.x), static_cast<int>(blue.y));
    EXPECT_GT(pb.b, 60);
    EXPECT_LT(pb.r + pb.g, 20);

    // The middle of the image, which covers x 10 to 50 and y 10 to 40. UI colour is unaffected by
    // the light, hence the exact values.
    const Pixel pi = At(30, 25);
    EXPECT_EQ(pi.g, 255);
    EXPECT_EQ(pi.r + pi.b, 0);

    // Counts bright pixels across the text's rectangle instead of comparing letter shapes, which
    // depend on the font.
    int inked = 0;
    for (int y = 250; y < 310; ++y)
        for (int x = 10; x < 170; ++x) inked += At(x, y).r > 100 ? 1 : 0;
    EXPECT_GT(inked, 30);

    const RenderStats& s = r->stats();
    EXPECT_EQ(s.meshInstances, 2);
    EXPECT_EQ(s.uiQuads, 1);
    // H, i and the two Chinese characters; the blank adds no quad.
    EXPECT_EQ(s.glyphs, 4);
    EXPECT_EQ(s.drawCalls, 3);  // cubes, spheres, the UI
}

TEST_F(GlRendererTest, HigherObjectsDrawNearerTheTopOfThePicture) {
    AddCamera({0, 0, -10}, {0, 0, 0});
    AddMesh(PrimitiveMesh::Cube, {1, 1, 1, 1}, {0, 2.5f, 0});
    auto r = Make();
    ASSERT_NE(r, nullptr);
    Draw(*r);
    // No light: meshes show their own colour.
    EXPECT_EQ(At(kW / 2, kH / 2 + 69).r, 255);
    // The mirrored point must be black, or the picture is upside down. The offset fits a 60 degree
    // vertical view: 160 / tan(30) / 10 is 27.7 pixels a unit at depth 10, and 2.5 units make 69.
    EXPECT_EQ(At(kW / 2, kH / 2 - 69).r, 0);
    EXPECT_EQ(At(kW / 2, kH / 2).r, 0);
}

TEST_F(GlRendererTest, ParticlesAndSeeThroughMeshesBlendOverTheGround) {
    Camera* camera = AddCamera({0, 0, -10}, {0, 0, 0});
    // Shining the way the camera looks: only faces towards the camera are lit.
    CreateGameObject("Light")->AddComponent<Light>()->intensity = 0.65f;
    AddMesh(PrimitiveMesh::Cube, {0, 0, 1, 0.5f}, {-2, 0, 0}, Vector3(2.0f));
    GameObject* fx = CreateGameObject("Fx");
    fx->transform()->SetPosition({2, 0, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    // No speed and no shape keep the particle at its object's position, so projecting (2, 0, 0)
    // finds it. Emit(1) adds it directly, with no need to simulate.
    ps->startSpeed = 0.0f;
    ps->startSize = 1.0f;
    ps->startLifetime = 10.0f;
    ps->startColor = {1, 1, 0, 1};
    ps->shape.enabled = false;
    ps->Emit(1);
    auto r = Make();
    ASSERT_NE(r, nullptr);
    Draw(*r);
    const Vector3 cube = camera->WorldToScreenPoint({-2, 0, 0});
    const Pixel pc = At(static_cast<int>(cube.x), static_cast<int>(cube.y));
    EXPECT_NEAR(pc.b, 128, 3);  // the lit near face only, half over black
    const Vector3 spark = camera->WorldToScreenPoint({2, 0, 0});
    const Pixel ps0 = At(static_cast<int>(spark.x), static_cast<int>(spark.y));
    EXPECT_GT(ps0.r, 200);
    EXPECT_GT(ps0.g, 200);
    EXPECT_EQ(r->stats().particles, 1);
    // One for the see-through cube and one for the particle.
    EXPECT_EQ(r->stats().drawCalls, 2);
}

TEST_F(GlRendererTest, ABusyFrameTakesOneDrawPerMeshKindAndOneEachForParticlesAndUi) {
    const swarm_test::BusyFrameDef def;
    swarm_test::BuildBusyFrame(def);
    auto r = Make();
    ASSERT_NE(r, nullptr);
    Draw(*r);
    const RenderStats& s = r->stats();
    // Expected counts come from def, so they follow its defaults: 12 + 12 + 12 + 6 = 42 instances.
    EXPECT_EQ(s.meshInstances, def.cubes + def.spheres + def.capsules + def.seeThrough);
    EXPECT_GT(s.particles, 0);
    EXPECT_EQ(s.uiQuads, def.images);
    EXPECT_EQ(s.glyphs, def.texts * 8);  // "Wave 7 / 20": eight glyphs, no quads for blanks
    // Solid cubes, spheres and capsules, see-through spheres, all particles, the UI.
    EXPECT_EQ(s.drawCalls, 3 + 1 + 1 + 1);
    // Set the variable to a path to keep the picture as a PNG; when unset, nothing is written.
    // WritePng returns an empty string on success.
    if (const char* out = std::getenv("SWARM_RENDER_SHOT")) {
        EXPECT_EQ(WritePng(out, w_, h_, pixels_), "");
    }
}

TEST_F(GlRendererTest, AMissingFontLosesOnlyTheTexts) {
    GameObject* canvas = AddCanvas();
    AddElement(canvas, {0, 0}, {50, 50})->AddComponent<Image>();
    AddElement(canvas, {0, 100}, {100, 50})->AddComponent<Text>()->SetText("lost");
    LogCapture log;
    // The error is expected, so it is kept off stderr while the renderer is made. The capture has
    // to exist before Make, since the font failure is logged there and not in Draw.
    Debug::echoToStderr = false;
    auto r = Make({.fontPath = "/nonexistent/font.ttf"});
    Debug::echoToStderr = true;
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "/nonexistent/font.ttf"), 1u);
    Draw(*r);
    EXPECT_EQ(r->stats().glyphs, 0);
    EXPECT_EQ(r->stats().uiQuads, 1);
}

TEST_F(GlRendererTest, AScreenshotReadsBackAsThePictureDrawn) {
    GameObject* canvas = AddCanvas();
    // Covers the upper half only, y 160 to 320, so a flipped file cannot pass.
    AddElement(canvas, {0, kH / 2}, {kW, kH / 2})->AddComponent<Image>()->color = {1, 0, 0, 1};
    auto r = Make();
    ASSERT_NE(r, nullptr);
    Draw(*r);
    const std::string path = ::testing::TempDir() + "render_shot.png";
    ASSERT_EQ(WritePng(path, w_, h_, pixels_), "");
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels gives the same RGBA layout as pixels_, which allows the byte-for-byte
    // comparison below.
    unsigned char* back = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    // Top row first: the red upper half comes first.
    EXPECT_EQ(back[0], 255);
    // First pixel of the bottom row, outside the image.
    EXPECT_EQ(back[(static_cast<std::size_t>(kH - 1) * kW) * 4], 0);
    EXPECT_EQ(std::vector<std::uint8_t>(back, back + static_cast<std::size_t>(w) * h * 4), pixels_);
    stbi_image_free(back);
    std::remove(path.c_str());
}

TEST_F(GlRendererTest, AnIconDrawsItsShapeRimAndGlyphAndItsImageTintsIt) {
    // The sprite set is shared between tests, so it is emptied before and after to keep test_icon
    // out of the others.
    SpriteSet::Clear();
    SpriteDef def;
    def.shape = SpriteShape::Circle;
    def.fill = {1, 0, 0, 1};
    def.rim = {0, 0, 1, 1};
    def.rimWidth = 0.1f;
    def.glyph = "雷";
    def.glyphColor = {1, 1, 1, 1};
    def.glyphSize = 0.5f;
    SpriteSet::Register("test_icon", def);
    GameObject* canvas = AddCanvas();
    // 120 pixels: a 12-pixel rim, a 60-pixel glyph in the middle.
    AddElement(canvas, {30, 190}, {120, 120})->AddComponent<Image>()->sprite = "test_icon";
    auto* dim = AddElement(canvas, {30, 10}, {120, 120})->AddComponent<Image>();
    dim->sprite = "test_icon";
    dim->color = {0.5f, 0.5f, 0.5f, 1};
    auto r = Make();
    ASSERT_NE(r, nullptr);
    Draw(*r);
    // This scene has no camera, so the clear colour is sampled from a spot outside both icons
    // rather than assumed.
    const Pixel background = At(5, 5);
    for (int base : {190, 10}) {
        SCOPED_TRACE(base);
        const int cx = 90, cy = base + 60;
        // The lower icon is tinted by 0.5, so a full channel of 255 comes out as about 128.
        const int full = base == 190 ? 255 : 128;
        EXPECT_EQ(At(32, base + 2).r, background.r);  // the rectangle's corner lies outside the disc
        EXPECT_EQ(At(32, base + 2).b, background.b);
        // The disc's radius is 60 and the rim covers 48 to 60 from the centre. 54 is mid-rim; 42
        // is inside the rim but beyond the glyph's 30.
        const Pixel rim = At(cx, cy + 54), fill = At(cx - 42, cy);
        EXPECT_NEAR(rim.b, full, 2);
        EXPECT_LE(rim.r + rim.g, 2);
        EXPECT_NEAR(fill.r, full, 2);
        EXPECT_LE(fill.g + fill.b, 2);
        int inked = 0, strayInk = 0;
        for (int y = cy - 40; y <= cy + 40; ++y)
            for (int x = cx - 40; x <= cx + 40; ++x) {
                const Pixel p = At(x, y);
                const bool ink = p.g > full / 2;  // only the glyph has green
                // Half the 60-pixel glyph plus 2 pixels of slack. The scan reaches 40, so a glyph
                // off centre leaves ink outside this box.
                const bool inGlyph = std::abs(x - cx) <= 32 && std::abs(y - cy) <= 32;
                (inGlyph ? inked : strayInk) += ink ? 1 : 0;
            }
        EXPECT_GT(inked, 400);  // a dense character, 60 pixels tall
        EXPECT_EQ(strayInk, 0);  // centred in the shape
    }
    // Each icon is one quad for shape and rim together, with its glyph counted separately.
    EXPECT_EQ(r->stats().uiQuads, 2);
    EXPECT_EQ(r->stats().glyphs, 2);
    SpriteSet::Clear();
}

}  // namespace
