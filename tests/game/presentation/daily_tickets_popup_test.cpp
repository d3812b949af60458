// The first launch's ticket gift ("每天收到的票", +20) as the player sees it, in every window
// shape: from the frame it opens until the menu takes touches, the popup's lines keep apart,
// its ticket icon sits beside the amount, and no icon of a canvas drawn above it (the loading
// panel's spinner) lies over one of its texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/object_api.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/view/screen.h"
#include "engine/physics/physics2d.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/content/game_session.h"
#include "game/flow/loading_manager.h"
#include "game/flow/ui_gameplay_controller.h"
#include "game/persistence/resources_data_controller.h"
#include "game/presentation/popup_reward.h"
#include "tests/support/game_screens.h"
#include "tests/support/ui_overlap.h"

namespace {

using engine::GameObject;
using engine::Rect;

// Plays a first launch frame by frame in each window shape and checks the ticket popup whenever
// the player can see it. A frame is judged in two parts: the canvases drawn after the popup's own
// are walked for icons and for panels that dim what is below, then the popup's layout is checked
// and compared with those icons. Frames where the dimming still hides the popup are passed over.
// Two counters at the end prove that the popup was seen and the menu was reached, so a run that
// showed nothing cannot pass.
constexpr double kStep = 1.0 / 60.0;
// Opacity at or below this counts as invisible, both for a group and for a single image.
constexpr float kSeen = 0.01f;

// The sides of the shared area must both exceed half a pixel, so rounding at touching edges is no
// overlap: spans 0 to 100 and 99.6 to 150 share 0.4 and pass as apart. Separate rectangles give a
// negative side and also return false.
bool Overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0.5f && h > 0.5f;
}

struct Drawn {
    std::string path;
    Rect screen;
};

// What the canvases drawn above the popup put over it: the icons (images drawing a sprite),
// and how much of what lies under them the plain panels let through.
struct Above {
    std::vector<Drawn> icons;
    // Each full-screen panel multiplies this by what it lets through: two panels of alpha 0.5
    // leave 0.25. It stays 1 when nothing covers the popup.
    float letThrough = 1.0f;

    // Goes depth first, handing the combined group effect down to the children. An inactive or
    // fully faded object ends the walk there, so its whole subtree is left out.
    void Walk(const GameObject& go, engine::CanvasGroup::Effect inherited, const std::string& parent) {
        if (!go.activeInHierarchy()) return;
        const engine::CanvasGroup::Effect effect = engine::CanvasGroup::Apply(go, inherited);
        if (effect.alpha <= kSeen) return;
        const std::string path = parent + "/" + go.name;
        const engine::Image* image = go.GetComponent<engine::Image>();
        const float alpha = image && image->isActiveAndEnabled() ? image->color.a * effect.alpha : 0.0f;
        if (alpha > kSeen) {
            const Rect r = engine::ui::GeometryOf(go).ScreenBounds();
            // An image with a sprite is recorded as an icon. One without a sprite counts as a
            // dimming panel if it spans the whole screen; smaller plain panels are ignored.
            if (!image->sprite.empty())
                icons.push_back({path, r});
            else if (r.width >= static_cast<float>(engine::Screen::width()) &&
                     r.height >= static_cast<float>(engine::Screen::height()))
                letThrough *= 1.0f - std::min(alpha, 1.0f);
        }
        for (const engine::Transform* child : go.transform()->children()) Walk(*child->gameObject(), effect, path);
    }
};

// Keeps overwriting the result on the way up, so a nested canvas gives way to the outermost one.
// Returns null when no ancestor has a canvas.
const engine::Canvas* RootCanvasOf(const GameObject& go) {
    const engine::Canvas* found = nullptr;
    for (const engine::Transform* t = go.transform(); t; t = t->parent())
        if (const auto* c = t->gameObject()->GetComponent<engine::Canvas>()) found = c;
    return found;
}

// Relies on the root canvases being listed in drawing order, so that those after the popup's own
// lie above it. If its canvas is not in the list, the result is empty and the popup counts as
// uncovered.
Above WhatLiesAbove(const GameObject& popup) {
    Above above;
    const std::vector<engine::Canvas*> roots = engine::EventSystem::Current().RootCanvases();
    const auto own = std::find(roots.begin(), roots.end(), RootCanvasOf(popup));
    if (own == roots.end()) return above;
    for (auto it = own + 1; it != roots.end(); ++it)
        if ((*it)->renderMode != engine::Canvas::RenderMode::WorldSpace)
            above.Walk(*(*it)->gameObject(), engine::CanvasGroup::EffectOn(*(*it)->gameObject()), "");
    return above;
}

PopupReward* ShownTicketGift() {
    for (PopupReward* popup : engine::FindObjectsOfType<PopupReward>())
        if (popup->isShown() && popup->title && popup->title->plainText() == "每天收到的票") return popup;
    return nullptr;
}

// Both conditions matter: the menu can already be active while the loading screen still covers it.
// The null checks allow for frames before the controller or its menu exists.
bool MenuTakesTouches() {
    const UIGameplayController* ui = engine::FindObjectOfType<UIGameplayController>(true);
    return ui && ui->uiMenu && ui->uiMenu->activeInHierarchy() && !LoadingManager::ScreenCovered();
}

class DailyTicketsPopup : public ::testing::TestWithParam<ScreenShape> {
protected:
    // A first launch: no returning player is seeded, so the day's tickets arrive.
    DailyTicketsPopup() {
        // These settings are shared by the whole process, so a test starts from an in-memory
        // store, a fixed random seed and cleared flags, whatever ran before it.
        engine::PlayerPrefs::UseMemoryStore();
        engine::Random::InitState(1234);
        engine::Application::quitRequested = false;
        ResourcesDataController::isInitialized = false;
    }
    // The body runs before the session member is destroyed, so the shared settings are put back
    // while the session still exists.
    ~DailyTicketsPopup() override {
        engine::Time::timeScale = 1;
        engine::Physics2D::ResetSettings();
        engine::Screen::SetSize(1080, 1920);
    }

    GameSession session;
};

TEST_P(DailyTicketsPopup, ShowsTheTicketBesideItsAmountWithNothingDrawnOverItsTexts) {
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    ASSERT_TRUE(session.Start());
    session.world().Frame(kStep);
    // Confirms that the requested shape survived the start and the first frame; otherwise the
    // checks below would judge some other window.
    ASSERT_EQ(engine::Screen::width(), GetParam().width);
    ASSERT_EQ(engine::Screen::height(), GetParam().height);
    int framesSeen = 0;
    int menuFrames = 0;
    // Ends after 30 frames in total with the menu taking touches, half a second at this step. The
    // limit of 3000 frames, 50 seconds of game, stops a launch that never gets there.
    for (int frame = 0; frame < 3000 && menuFrames < 30; ++frame) {
        session.world().Frame(kStep);
        if (MenuTakesTouches()) ++menuFrames;
        PopupReward* popup = ShownTicketGift();
        if (!popup) continue;
        const Above above = WhatLiesAbove(*popup->gameObject());
        // Below one half, the panels above hide more of the popup than they show. The frame is
        // then neither judged nor counted as seen.
        if (above.letThrough < 0.5f) continue;  // the loading panel still hides it
        ++framesSeen;
        const ui_check::Report layout = ui_check::CheckLayout({popup->gameObject()}, engine::Screen::safeArea());
        ASSERT_TRUE(layout.ok()) << "frame " << frame << ":\n" << layout.Describe();
        for (const ui_check::Element& text : layout.texts)
            for (const Drawn& icon : above.icons)
                ASSERT_FALSE(Overlap(text.screen, icon.screen))
                    << "frame " << frame << ": " << icon.path << " lies over " << text.path;

        // The ticket line: the ticket icon, then its amount to its right.
        ASSERT_TRUE(popup->ticketReward && popup->ticketReward->activeInHierarchy());
        EXPECT_FALSE(popup->coinReward && popup->coinReward->activeInHierarchy()) << "no gold comes with it";
        const ui_check::Element* amount = layout.Find("/TicketAmount");
        ASSERT_NE(amount, nullptr);
        EXPECT_EQ(popup->ticketAmount->plainText(), "+20");
        // Looked up among the direct children by name, then required to hold exactly one text,
        // because the ticket picture is itself drawn as a character.
        const GameObject* ticketIcon = nullptr;
        for (const engine::Transform* child : popup->ticketReward->transform()->children())
            if (child->gameObject()->name == "TicketReward Icon") ticketIcon = child->gameObject();
        ASSERT_NE(ticketIcon, nullptr);
        const std::vector<engine::Text*> glyphs = ticketIcon->GetComponentsInChildren<engine::Text>();
        ASSERT_EQ(glyphs.size(), 1u);
        EXPECT_EQ(glyphs[0]->plainText(), "票");
        const Rect iconAt = engine::ui::GeometryOf(*ticketIcon).ScreenBounds();
        // Compares the icon's right edge with the amount's left edge, with half a pixel allowed
        // for rounding.
        EXPECT_LE(iconAt.x + iconAt.width, amount->screen.x + 0.5f) << "the amount starts right of the icon";
    }
    EXPECT_GE(menuFrames, 30) << "the menu never took touches";
    EXPECT_GT(framesSeen, 0) << "the day's tickets were never shown";
}

std::string ShapeName(const ::testing::TestParamInfo<ScreenShape>& info) {
    std::string name = "InAWindowOf" + info.param.name;
    // Capitalises each x, so a shape called "540x960" would read InAWindowOf540X960.
    for (char& c : name)
        if (c == 'x') c = 'X';
    return name;
}

INSTANTIATE_TEST_SUITE_P(OnTheFirstLaunch, DailyTicketsPopup, ::testing::ValuesIn(GameScreenShapes()), ShapeName);

}  // namespace
