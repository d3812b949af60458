// Image fill, canvas group effects, and the tween target faces of images, texts and groups.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"

using namespace engine;

namespace {

// Fixture for tests that need live objects: components can only be exercised on objects created in
// the fixture's world.
class Graphics : public uitest::UiWorld {};

TEST_F(Graphics, FillAmountIsClampedWhicheverWayItIsSet) {
    Image* image = CreateGameObject("bar")->AddComponent<Image>();
    image->type = Image::Type::Filled;
    struct Case {
        float in, out;
    };
    // NaN must end as 0 and infinity as 1. Each comparison with NaN is false, so a clamp built
    // from plain comparisons can let it through.
    const Case cases[] = {{0.25f, 0.25f}, {-0.5f, 0.0f}, {1.5f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                          {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const Case& c : cases) {
        image->SetFillAmount(c.in);
        EXPECT_EQ(image->fillAmount(), c.out) << c.in;
        // Resets to 0.5, which no case expects, so the second check cannot pass on the value left
        // by the first setter.
        image->SetFillAmount(0.5f);
        static_cast<FillTweenTarget*>(image)->SetTweenFill(c.in);
        EXPECT_EQ(image->fillAmount(), c.out) << "through the tween face, " << c.in;
    }
    // Only a Filled image shows part of itself. Switching to Simple makes the visible fraction 1
    // although the fill amount was last set to 0.3.
    image->SetFillAmount(0.3f);
    EXPECT_FLOAT_EQ(image->visibleFraction(), 0.3f);
    image->type = Image::Type::Simple;
    EXPECT_FLOAT_EQ(image->visibleFraction(), 1.0f);
}

TEST_F(Graphics, ColourAndAlphaTweensDriveImagesTextsAndGroups) {
    GameObject* go = CreateGameObject("x");
    Image* image = go->AddComponent<Image>();
    Text* text = CreateGameObject("t")->AddComponent<Text>();
    for (Graphic* g : {static_cast<Graphic*>(image), static_cast<Graphic*>(text)}) {
        ColorTweenTarget* colour = g;
        AlphaTweenTarget* alpha = g;
        // The colour goes first because it writes all four channels, alpha 1 included. The alpha
        // tween then replaces only the last one, giving {1, 0, 0, 0.25}.
        colour->SetTweenColor(Color{1, 0, 0, 1});
        alpha->SetTweenAlpha(0.25f);
        EXPECT_EQ(g->color, (Color{1, 0, 0, 0.25f}));
        EXPECT_EQ(colour->GetTweenColor(), g->color);
    }
    auto* group = go->AddComponent<CanvasGroup>();
    // Alpha through the tween face is clamped like the fill: 1.7 is stored as 1.
    static_cast<AlphaTweenTarget*>(group)->SetTweenAlpha(1.7f);
    EXPECT_EQ(group->alpha(), 1.0f);
    static_cast<AlphaTweenTarget*>(group)->SetTweenAlpha(0.4f);
    EXPECT_FLOAT_EQ(group->GetTweenAlpha(), 0.4f);
}

TEST_F(Graphics, GroupEffectsMultiplyAndCombineDownTheTree) {
    GameObject* root = CreateGameObject("root");
    GameObject* mid = CreateGameObject("mid");
    GameObject* leaf = CreateGameObject("leaf");
    mid->transform()->SetParent(root->transform());
    leaf->transform()->SetParent(mid->transform());
    auto* a = root->AddComponent<CanvasGroup>();
    auto* b = mid->AddComponent<CanvasGroup>();
    // Alphas multiply down the tree, 0.5 * 0.5 = 0.25, while one false interactable anywhere above
    // the leaf is enough to turn it off.
    a->SetAlpha(0.5f);
    b->SetAlpha(0.5f);
    b->interactable = false;
    CanvasGroup::Effect e = CanvasGroup::EffectOn(*leaf);
    EXPECT_FLOAT_EQ(e.alpha, 0.25f);
    EXPECT_FALSE(e.interactable);
    EXPECT_TRUE(e.blocksRaycasts);

    auto* own = leaf->AddComponent<CanvasGroup>();
    // Ignoring parents ends the walk at the leaf, so the result is its own 0.8 and not 0.8 * 0.25,
    // and mid's interactable = false no longer reaches it.
    own->ignoreParentGroups = true;
    own->SetAlpha(0.8f);
    e = CanvasGroup::EffectOn(*leaf);
    EXPECT_FLOAT_EQ(e.alpha, 0.8f);
    EXPECT_TRUE(e.interactable);

    // A disabled group drops out together with its ignore flag, so both parents count again: 0.25.
    own->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectOn(*leaf).alpha, 0.25f);
}

}  // namespace
