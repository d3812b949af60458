// A hit turns the enemy's model pale for a tenth of a second; a killing blow leaves the
// pooled copy with its own colours for its next turn out.
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "game/presentation/hit_flash.h"
#include "tests/game/enemies/enemy_test_support.h"

namespace {

using engine::Color;
using engine::MeshRenderer;

std::vector<Color> Colours(EnemyUnit* e) {
    std::vector<Color> out;
    for (MeshRenderer* r : e->gameObject()->GetComponentsInChildren<MeshRenderer>(true)) out.push_back(r->color);
    return out;
}

bool AllPaler(const std::vector<Color>& now, const std::vector<Color>& before) {
    if (now.size() != before.size() || now.empty()) return false;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const bool white = before[i].r >= 1 && before[i].g >= 1 && before[i].b >= 1;
        if (!white && now[i].r + now[i].g + now[i].b <= before[i].r + before[i].g + before[i].b) return false;
    }
    return true;
}

bool Same(const std::vector<Color>& a, const std::vector<Color>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b || a[i].a != b[i].a) return false;
    }
    return true;
}

class HitFlashOnEnemies : public EnemyRun {};

TEST_F(HitFlashOnEnemies, AHitTurnsTheModelPaleForATenthOfASecondAndADeathLeavesItsColoursAlone) {
    EnemyUnit* tmpl = MakeTemplate();
    EnemyUnit* e = Spawn(tmpl, {6, 0}, 0, 100.0f);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->hitFlash.get(), nullptr) << "every enemy template carries its flash";
    const std::vector<Color> own = Colours(e);

    e->TakeDamage(1.0f);
    EXPECT_TRUE(e->hitFlash->flashing());
    EXPECT_TRUE(AllPaler(Colours(e), own));
    Seconds(0.16);
    EXPECT_FALSE(e->hitFlash->flashing());
    EXPECT_TRUE(Same(Colours(e), own)) << "the colours come back after the flash";

    e->TakeDamage(1000.0f);  // dies mid-flash and goes back to its pool
    EXPECT_TRUE(Same(Colours(e), own)) << "a pooled copy keeps no flash for its next turn out";
}

}  // namespace
