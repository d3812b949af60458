// The authored icon set drawn off-screen, all on one sheet (kept as screenshots/icons-sheet.png
// for people to look at): every skill icon shows its own fill inside its rim.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/object_api.h"
#include "engine/log/log.h"
#include "engine/render/gl_framebuffer.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_set.h"
#include "engine/view/screen.h"
#include "game/content/asset_loader.h"
#include "game/content/icon_defs.h"
#include "tests/engine/render/busy_frame.h"
#include "tests/engine/render/gl_test_context.h"
#include "tests/support/renderer_required.h"

namespace {

using namespace engine;

// Sizes in pixels. An 80 pixel icon centred in a 96 pixel cell leaves 8 free on each side, so
// neighbouring icons stand 16 apart.
constexpr int kCell = 96, kColumns = 8, kIcon = 80;

TEST(IconSheet, EverySkillIconDrawsItsOwnFillInsideItsRim) {
    IconSetDef set;
    ASSERT_TRUE(LoadIconDefs(SWARM_ASSETS_DIR, set));
    // Rounds up so that a part-filled last row still gets its space: 30 icons give (30 + 7) / 8 =
    // 4 rows, 33 give 5.
    const int rows = (static_cast<int>(set.icons.size()) + kColumns - 1) / kColumns;
    const int w = kCell * kColumns, h = kCell * rows;
    swarm_test::GlTestContext gl(w, h);
    if (!gl.ok()) SKIP_OR_FAIL_WITHOUT_RENDERER("no off-screen GL context: " + gl.error());
    World world;
    SceneManager::RegisterScene("Boot", [](Scene&) {});
    world.LoadFirstScene("Boot");
    Screen::SetSize(w, h);
    GlFramebuffer target;
    ASSERT_TRUE(target.Create(w, h));
    target.Bind();

    // The registry is static and outlives the test, so it is emptied here and again at the end to
    // keep icons from passing between tests.
    SpriteSet::Clear();
    RegisterIcons(set);
    GameObject* canvas = CreateGameObject("Canvas");
    // One canvas unit is one pixel, which lets cellCentre serve both for placing icons and for
    // finding their pixels.
    canvas->AddComponent<Canvas>()->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    // Behind the icons a mid grey, so dark and light icons both stand out.
    swarm_test::AddElement(canvas, {0, 0}, {static_cast<float>(w), static_cast<float>(h)})
        ->AddComponent<Image>()
        ->color = {0.35f, 0.38f, 0.45f, 1};
    // Canvas y grows upwards while rows are counted from the top, hence the subtraction from h.
    // Icon 9 is in column 1 of row 1, so its centre is (144, h - 144).
    auto cellCentre = [&](std::size_t i) {
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        return Vector2(col * kCell + kCell / 2, h - (row * kCell + kCell / 2));
    };
    for (std::size_t i = 0; i < set.icons.size(); ++i) {
        const Vector2 c = cellCentre(i);
        swarm_test::AddElement(canvas, c - Vector2(kIcon / 2), Vector2(kIcon))->AddComponent<Image>()->sprite =
            set.icons[i].first;
    }
    LogCapture log;
    auto renderer = MakeGlRenderer({});
    ASSERT_NE(renderer, nullptr);
    renderer->Render(world, w, h);
    std::vector<std::uint8_t> pixels;
    int pw = 0, ph = 0;
    ASSERT_TRUE(renderer->ReadPixels(pixels, pw, ph));
    std::filesystem::create_directories(SWARM_SCREENSHOT_DIR);
    EXPECT_EQ(WritePng(std::string(SWARM_SCREENSHOT_DIR) + "/icons-sheet.png", pw, ph, pixels), "");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);  // every id drawn is a registered one
    // One quad for each icon and one for the grey background.
    EXPECT_EQ(renderer->stats().uiQuads, static_cast<int>(set.icons.size()) + 1);

    int skills = 0;
    for (std::size_t i = 0; i < set.icons.size(); ++i) {
        const auto& [id, def] = set.icons[i];
        // True when the id does not start with "skill_". The UI's icons are passed over, since a
        // glyph-only one has no fill to sample.
        if (id.rfind("skill_", 0) != 0) continue;
        SCOPED_TRACE(id);
        ++skills;
        // Left of the glyph, inside the rim of a disc or a hexagon alike.
        const Vector2 c = cellCentre(i);
        // 0.3 of 80 is 24 pixels left of the centre; for icon 0 that is x = 48 - 24 = 24.
        const int x = static_cast<int>(c.x) - static_cast<int>(0.3f * kIcon), y = static_cast<int>(c.y);
        // The pixel rows start at the top, so y is flipped, and each pixel takes four bytes. For
        // icon 0, y = h - 48 gives row 47, and the index is (47 * 768 + 24) * 4 = 144480.
        const std::size_t at = (static_cast<std::size_t>(h - 1 - y) * w + static_cast<std::size_t>(x)) * 4;
        EXPECT_NEAR(pixels[at], def.fill.r * 255.0f, 3.0f);
        EXPECT_NEAR(pixels[at + 1], def.fill.g * 255.0f, 3.0f);
        EXPECT_NEAR(pixels[at + 2], def.fill.b * 255.0f, 3.0f);
    }
    // Also proves that the loop sampled something: had no id matched the prefix, the colour checks
    // would have passed unrun.
    EXPECT_EQ(skills, 23);
    SpriteSet::Clear();
}

}  // namespace
