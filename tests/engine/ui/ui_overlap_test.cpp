// The layout checker the screen tests use: it reports controls that overlap, texts whose
// letters run over a control they are not part of or out of the card they are drawn on, and
// anything off the safe area, and it lets labels, hidden things and what waits behind a modal
// panel be.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"
#include "tests/support/ui_overlap.h"

using namespace engine;
using uitest::MakeCanvas;
using uitest::MakeElement;

namespace {

// Each test builds a small tree under one canvas and checks it. Offsets run from the parent's
// centre with y up, and a unit is a pixel, so the canvas spans x -540 to 540 and y -960 to 960.
class UiOverlap : public uitest::UiWorld {
protected:
    UiOverlap() { canvas = MakeCanvas("Canvas"); }

    GameObject* AddButton(const std::string& name, GameObject* parent, Vector2 offset, Vector2 size) {
        GameObject* go = MakeElement(name, parent, offset, size);
        go->AddComponent<Image>();
        go->AddComponent<Button>();
        return go;
    }
    // The text is centred in its rectangle and takes no touches itself. It is returned so that a
    // test can change the string or colour and check again.
    Text* AddText(const std::string& name, GameObject* parent, Vector2 offset, Vector2 size, const std::string& s,
                  int fontSize = 60) {
        auto* t = MakeElement(name, parent, offset, size)->AddComponent<Text>();
        t->SetText(s);
        t->fontSize = fontSize;
        t->alignment = TextAnchor::MiddleCenter;
        t->raycastTarget = false;
        return t;
    }
    // Every call measures the tree as it stands and returns a new report, so a report taken
    // earlier does not follow later changes.
    ui_check::Report Check() { return ui_check::CheckLayout({canvas}, Screen::safeArea()); }
    // Both fragments must stand in the same problem, in either order; two problems naming one each
    // do not count.
    static bool Mentions(const ui_check::Report& r, const std::string& a, const std::string& b) {
        for (const std::string& p : r.problems)
            if (p.find(a) != std::string::npos && p.find(b) != std::string::npos) return true;
        return false;
    }

    GameObject* canvas = nullptr;
};

TEST_F(UiOverlap, OverlappingControlsAreReportedByPathAndApartOnesAreNot) {
    AddButton("Play", canvas, {0, 0}, {400, 150});
    AddButton("Shop", canvas, {0, -300}, {400, 150});
    ui_check::Report r = Check();
    EXPECT_TRUE(r.ok()) << r.Describe();
    EXPECT_EQ(r.controls.size(), 2u);

    // Heroes spans x 100 to 500 and y -15 to 135, Play x -200 to 200 and y -75 to 75. Shop ends at
    // y -225, well below, so one problem is expected.
    AddButton("Heroes", canvas, {300, 60}, {400, 150});  // reaches 100 units over Play
    r = Check();
    ASSERT_EQ(r.problems.size(), 1u) << r.Describe();
    EXPECT_TRUE(Mentions(r, "Canvas/Play", "Canvas/Heroes")) << r.Describe();
}

TEST_F(UiOverlap, ALabelIsPartOfItsButtonButATitleOverAButtonIsAClash) {
    GameObject* play = AddButton("Play", canvas, {0, 0}, {400, 150});
    GameObject* label = MakeElement("Label", play, {}, {});
    label->GetComponent<RectTransform>()->Stretch();
    label->AddComponent<Text>()->SetText("Start");
    EXPECT_TRUE(Check().ok()) << Check().Describe();

    // The title is the button's sibling, not its child. Its letters are centred at y 100 and reach
    // down past Play's top edge at y 75.
    AddText("Title", canvas, {0, 100}, {900, 160}, "CHAPTER 1", 110);
    const ui_check::Report r = Check();
    EXPECT_TRUE(Mentions(r, "Canvas/Title", "Canvas/Play")) << r.Describe();
}

TEST_F(UiOverlap, ATextIsMeasuredByItsLettersNotItsWideRectangle) {
    // A short centred title in a rectangle that spans the corner button's column.
    AddButton("Settings", canvas, {-440, 0}, {200, 200});
    // The rectangle starts at x -500, inside the button's column of -540 to -340, but the single
    // digit stays near x 0.
    Text* title = AddText("Title", canvas, {0, 0}, {1000, 160}, "1", 110);
    ui_check::Report r = Check();
    EXPECT_TRUE(r.ok()) << r.Describe();
    ASSERT_EQ(r.texts.size(), 1u);
    EXPECT_LT(r.texts[0].screen.width, 200.0f);
    EXPECT_GT(r.texts[0].screen.width, 30.0f);
    EXPECT_LT(r.texts[0].screen.height, 160.0f);
    // A long one reaches the button.
    title->SetText("A VERY LONG CHAPTER NAME");
    // Centred on x 0, the letters must be more than 680 units wide to pass the button's right edge
    // at x -340.
    r = Check();
    EXPECT_TRUE(Mentions(r, "Canvas/Title", "Canvas/Settings")) << r.Describe();
}

TEST_F(UiOverlap, HiddenThingsAndEmptyTextsAreLeftOut) {
    AddButton("Play", canvas, {0, 0}, {400, 150});
    // Everything from here on shares Play's rectangle, so whichever of them was still counted
    // would show up as an overlap.
    GameObject* hidden = AddButton("Hidden", canvas, {0, 0}, {400, 150});
    hidden->SetActive(false);
    GameObject* faded = AddButton("Faded", canvas, {0, 0}, {400, 150});
    faded->AddComponent<CanvasGroup>()->SetAlpha(0.0f);
    AddText("Empty", canvas, {0, 0}, {400, 150}, "");
    AddText("Clear", canvas, {0, 0}, {400, 150}, "hello")->color.a = 0.0f;
    const ui_check::Report r = Check();
    EXPECT_TRUE(r.ok()) << r.Describe();
    EXPECT_EQ(r.controls.size(), 1u);
    EXPECT_TRUE(r.texts.empty());
}

TEST_F(UiOverlap, WhatLiesWhollyBehindALaterModalPanelIsLeftOut) {
    AddButton("GiveUp", canvas, {-400, 800}, {180, 90});
    GameObject* popup = MakeElement("Popup", canvas, {}, {});
    popup->GetComponent<RectTransform>()->Stretch();
    popup->AddComponent<Image>();  // the dimmed backdrop swallows touches
    // Close has the same rectangle as GiveUp. The pair would clash if the stretched popup, added
    // later and so in front, did not take GiveUp out of the check.
    AddButton("Close", popup, {-400, 800}, {180, 90});
    ui_check::Report r = Check();
    EXPECT_TRUE(r.ok()) << r.Describe();
    ASSERT_EQ(r.controls.size(), 1u);
    EXPECT_EQ(r.controls[0].path, "Canvas/Popup/Close");
    // A backdrop that lets touches through hides nothing.
    popup->GetComponent<Image>()->raycastTarget = false;
    r = Check();
    EXPECT_TRUE(Mentions(r, "Canvas/GiveUp", "Canvas/Popup/Close")) << r.Describe();
}

TEST_F(UiOverlap, ControlsOffTheScreenOrTheSafeAreaAreReported) {
    AddButton("Corner", canvas, {-480, 900}, {200, 200});  // 40 units past the top-left corner
    ui_check::Report r = Check();
    // The button passes both the left and the top edge, yet that makes one problem, not two.
    ASSERT_EQ(r.problems.size(), 1u) << r.Describe();
    EXPECT_NE(r.problems[0].find("Canvas/Corner"), std::string::npos);
    EXPECT_NE(r.problems[0].find("outside the safe area"), std::string::npos);

    // Corner is the canvas's first child. Moved, it spans x -500 to -300 and y 700 to 900, inside
    // the screen.
    canvas->transform()->GetChild(0)->gameObject()->GetComponent<RectTransform>()->anchoredPosition = {-400, 800};
    EXPECT_TRUE(Check().ok());
    // The safe area now ends at y 760, so the button that just passed sticks out by 140 units.
    Screen::SetSafeAreaInsets({0, 0, 0, 200});  // a notch strip along the top
    r = Check();
    EXPECT_EQ(r.problems.size(), 1u) << r.Describe();
}

// A text on a card: its letters must stay on the card. Each case builds a 920 x 400 card in
// the middle of the canvas and puts a text on it.
struct CardCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table capture nothing. Each one must add
    // exactly one text, since the test asserts that count.
    void (*build)(GameObject* card);
    bool fits;
};

// Makes GoogleTest print the case's name in messages instead of the struct's raw bytes.
void PrintTo(const CardCase& c, std::ostream* os) { *os << c.name; }

// Text starts at the upper left, so extra lines grow downward and an unwrapped line grows to the
// right. The fixed name is what the test looks for in the problem.
Text* CardText(GameObject* parent, Vector2 offset, Vector2 size, const std::string& s, int fontSize = 32) {
    auto* t = MakeElement("Description", parent, offset, size)->AddComponent<Text>();
    t->SetText(s);
    t->fontSize = fontSize;
    t->alignment = TextAnchor::UpperLeft;
    t->raycastTarget = false;
    return t;
}

// The break goes before every line but the first, so the text has exactly n lines and no empty one
// at the end.
std::string Lines(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? "\n" : "") + std::string("Duration: 2 -> 2.2");
    return out;
}

// The card spans x -460 to 460 and y -200 to 200. The description box at (115, -49) spans x -210
// to 440 and y -188 to 90, which leaves 290 units from its top to the card's bottom edge: enough
// for six lines, not for eight.
const CardCase kCards[] = {
    {"SixLinesFitUnderTheNameRow",
     [](GameObject* card) { CardText(card, {115, -49}, {650, 278}, Lines(6)); }, true},
    {"EightLinesRunOutOfTheBottomOfTheCard",
     [](GameObject* card) { CardText(card, {115, -49}, {650, 278}, Lines(8)); }, false},
    {"AnUnwrappedLineRunsOutOfTheSideOfTheCard",
     [](GameObject* card) {
         // Without wrapping the line starts at x -210 and has 670 units before the card's right
         // edge.
         CardText(card, {115, -49}, {650, 278}, "Duration: 2 -> 2.2, Cooldown: 3 -> 2.9")->wrapping = false;
     },
     false},
    {"ACaptionWhollyBesideItsIconIsOnTheCardThatHoldsTheIcon",
     [](GameObject* card) {
         // The icon spans x -430 to -230 and the caption's box -220 to -40. It is the icon's child
         // but does not touch it, so the card is what it must stay on.
         GameObject* icon = MakeElement("Icon", card, {-330, 0}, {200, 200});
         icon->AddComponent<Image>()->sprite = "circle";
         CardText(icon, {200, 0}, {180, 60}, "看广告");
     },
     true},
    {"ACaptionBesideItsIconThatPassesTheCardsEdgeRunsOutOfTheCard",
     [](GameObject* card) {
         // Mirrored to the right, the caption starts at x 440, 20 units short of the card's edge,
         // and its letters cross it.
         GameObject* icon = MakeElement("Icon", card, {330, 0}, {200, 200});
         icon->AddComponent<Image>()->sprite = "circle";
         CardText(icon, {200, 0}, {180, 60}, "看广告");
     },
     false},
    {"AGlyphThatSpillsOverItsIconRunsOutOfTheIcon",
     [](GameObject* card) {
         // Here the text lies over the icon itself, so the 100-unit icon is the limit, even though
         // the letters have far more room on the card.
         GameObject* icon = MakeElement("Icon", card, {-330, 0}, {100, 100});
         icon->AddComponent<Image>()->sprite = "circle";
         CardText(icon, {0, 0}, {100, 100}, "追踪导弹", 60)->wrapping = false;
     },
     false},
    {"AnInvisibleHolderLeavesTheTextToTheCardUnderIt",
     [](GameObject* card) {
         // With alpha 0 the holder draws nothing, so the text, wider than the holder, is held to
         // the card instead.
         GameObject* holder = MakeElement("Holder", card, {0, 0}, {100, 100});
         holder->AddComponent<Image>()->color.a = 0.0f;
         CardText(holder, {0, 0}, {600, 100}, "伤害: 11 -> 13");
     },
     true},
};

class TextOnACard : public UiOverlap, public ::testing::WithParamInterface<CardCase> {};

TEST_P(TextOnACard, StaysOnTheCardOrIsReportedWithBoth) {
    GameObject* card = MakeElement("Card", canvas, {0, 0}, {920, 400});
    card->AddComponent<Image>();
    GetParam().build(card);
    const ui_check::Report r = Check();
    ASSERT_EQ(r.texts.size(), 1u);
    if (GetParam().fits) {
        EXPECT_TRUE(r.ok()) << r.Describe();
    } else {
        // A text that does not fit gives a single problem, so it is not reported a second time
        // against another surface.
        ASSERT_EQ(r.problems.size(), 1u) << r.Describe();
        EXPECT_NE(r.problems[0].find("/Description"), std::string::npos) << r.Describe();
        EXPECT_NE(r.problems[0].find("runs out of"), std::string::npos) << r.Describe();
    }
}

// The case name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, TextOnACard, ::testing::ValuesIn(kCards),
                         [](const ::testing::TestParamInfo<CardCase>& info) { return info.param.name; });

TEST_F(UiOverlap, AButtonsLabelWiderThanItsFaceRunsOutOfIt) {
    GameObject* watch = AddButton("WatchAll", canvas, {0, 0}, {300, 140});
    Text* label = AddText("Label", watch, {0, 0}, {300, 140}, "全部领取", 60);
    EXPECT_TRUE(Check().ok()) << Check().Describe();
    label->SetText("全部领取全部领取");
    label->wrapping = false;
    const ui_check::Report r = Check();
    // The space after the path makes the match end at the button itself; without it, the label's
    // own longer path would match too.
    EXPECT_TRUE(Mentions(r, "Canvas/WatchAll/Label", "runs out of Canvas/WatchAll ")) << r.Describe();
}

}  // namespace
