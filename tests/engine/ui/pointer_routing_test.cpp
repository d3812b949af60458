// Pointer routing: topmost target, blocking panels, interactable, groups, hidden objects, click rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/joystick.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"

using namespace engine;
using uitest::CountedButton;
using uitest::MakeButton;
using uitest::MakeCanvas;
using uitest::MakeElement;
using uitest::MakeFullScreenPanel;

namespace {

class Routing : public uitest::UiWorld {
protected:
    // Returns the names in raycast order, front to back, so a test can check the stacking as well
    // as the set of objects hit.
    std::vector<std::string> HitNames(Vector2 p) {
        std::vector<std::string> names;
        for (const RaycastResult& r : EventSystem::Current().RaycastAll(p)) names.push_back(r.gameObject->name);
        return names;
    }
    // Runs one frame after the tap, so the click counts checked next already reflect it.
    void TapAndFrame(Vector2 p) {
        input.Tap(p);
        world.Frame(0.02);
    }
};

TEST_F(Routing, TheTopmostTargetTakesTheTouch) {
    GameObject* low = MakeCanvas("low", 0);
    GameObject* high = MakeCanvas("high", 5);
    GameObject* mid = MakeCanvas("mid", 2);
    CountedButton first, second, child, onHigh, onMid;
    // Default-size buttons at 0 and 50 overlap around x = -20, which also lies within the child's
    // span of -25 to 25. That point therefore tests all three at once.
    MakeButton(first, "first", low, Vector2(0.0f));
    MakeButton(second, "second", low, Vector2(50.0f, 0.0f));  // later sibling: drawn over first
    MakeButton(child, "child", first.object, Vector2(0.0f), Vector2(50.0f, 50.0f));
    // Canvases stack by sort order, not by when they were made.
    MakeButton(onHigh, "onHigh", high, Vector2(-300.0f, 0.0f));
    MakeButton(onMid, "onMid", mid, Vector2(-300.0f, 0.0f));

    // A parent comes after its own child but the whole first subtree comes after second: sibling
    // order is settled before depth, even though child was created last.
    EXPECT_EQ(HitNames(Centre(Vector2(-20.0f, 0.0f))), (std::vector<std::string>{"second", "child", "first"}));
    EXPECT_EQ(HitNames(Centre(Vector2(-300.0f, 0.0f))), (std::vector<std::string>{"onHigh", "onMid"}));

    TapAndFrame(Centre(Vector2(-20.0f, 0.0f)));
    EXPECT_EQ(second.clicks, 1);
    EXPECT_EQ(first.clicks + child.clicks, 0);

    // At -80 the tap is past the left edges of both child and second, which leaves first as the
    // only candidate.
    TapAndFrame(Centre(Vector2(-80.0f, 0.0f)));
    EXPECT_EQ(first.clicks, 1) << "only first is under this point";

    // Bringing first to the front puts it and its child over second.
    first.object->transform()->SetAsLastSibling();
    TapAndFrame(Centre(Vector2(-20.0f, 0.0f)));
    EXPECT_EQ(child.clicks, 1) << "a child draws above its parent";
    EXPECT_EQ(second.clicks, 1);

    TapAndFrame(Centre(Vector2(-300.0f, 0.0f)));
    EXPECT_EQ(onHigh.clicks, 1);
    EXPECT_EQ(onMid.clicks, 0);
    // The canvases cover this corner too, but a canvas alone is no raycast target. Only the
    // graphics on it count as UI under the pointer.
    EXPECT_FALSE(EventSystem::Current().IsPointerOverUI(Vector2(5.0f, 5.0f)));
    EXPECT_TRUE(EventSystem::Current().IsPointerOverUI(Centre()));
}

TEST_F(Routing, ABlockingPanelSwallowsTouchesMeantForButtonsAndTheJoystick) {
    GameObject* hud = MakeCanvas("hud", 0);
    CountedButton pause;
    MakeButton(pause, "pause", hud, Vector2(300.0f, 800.0f));
    // The area runs from 950 to 50 units below the centre, so both the press at -500 and the drag
    // 100 units to the right stay inside it. The stick would see them if nothing lay above.
    GameObject* stickArea = MakeElement("joystick", hud, Vector2(0.0f, -500.0f), Vector2(1080.0f, 900.0f));
    auto* stick = stickArea->AddComponent<Joystick>();
    int touchDowns = 0;
    stick->onTouchDown.AddListener([&] { ++touchDowns; });

    // Sort order 10 puts the panel's whole canvas above the HUD, joystick and button included.
    GameObject* blockCanvas = MakeCanvas("block", 10);
    GameObject* panel = MakeFullScreenPanel("blockPanel", blockCanvas);

    TapAndFrame(pause.object->GetComponent<RectTransform>()->Geometry().Center());
    // The pointer is still held when the frame runs, so a stick that had wrongly received the
    // touch would show it in its axis. After a release it might read 0 anyway.
    input.PointerDown(Centre(Vector2(0.0f, -500.0f)));
    input.Drag(Centre(Vector2(100.0f, -500.0f)));
    world.Frame(0.02);
    EXPECT_EQ(pause.clicks, 0);
    EXPECT_EQ(touchDowns, 0);
    EXPECT_EQ(stick->Horizontal(), 0.0f);
    EXPECT_EQ(EventSystem::Current().PressedObject(0), nullptr) << "the panel has no handler";
    // Ends the held press before the next part, so that the later clicks start with no pointer
    // down.
    input.PointerUp();
    world.Frame(0.02);

    // A transparent panel blocks as well; only hiding it lets touches through.
    panel->GetComponent<Image>()->color = Color::Clear();
    // Click returns true here although the panel takes the touch, so its result does not prove
    // that the button ran; the click count does.
    ASSERT_TRUE(input.Click(*pause.button));
    world.Frame(0.02);
    EXPECT_EQ(pause.clicks, 0);
    panel->SetActive(false);
    ASSERT_TRUE(input.Click(*pause.button));
    world.Frame(0.02);
    EXPECT_EQ(pause.clicks, 1);
}

TEST_F(Routing, ANonInteractableButtonSwallowsTheTouchAndRunsNothing) {
    GameObject* canvas = MakeCanvas();
    CountedButton below, above;
    MakeButton(below, "below", canvas, Vector2(0.0f));
    // Same place, later sibling: above lies over below and is hit first.
    MakeButton(above, "above", canvas, Vector2(0.0f));
    // The flag stops the button's action, not its hit. The touch must not fall through to below,
    // or a greyed-out button would trigger whatever lies behind it.
    above.button->interactable = false;
    TapAndFrame(Centre());
    EXPECT_EQ(above.clicks, 0);
    EXPECT_EQ(below.clicks, 0);

    above.button->interactable = true;
    auto* group = above.object->AddComponent<CanvasGroup>();
    // The button's own flag is true again, so only the group can be what makes IsInteractable
    // false. Both have to allow it.
    group->interactable = false;
    EXPECT_FALSE(above.button->IsInteractable());
    TapAndFrame(Centre());
    EXPECT_EQ(above.clicks + below.clicks, 0);

    group->SetEnabled(false);  // a disabled group has no say
    TapAndFrame(Centre());
    // A count of exactly 1 also shows that the two earlier taps were dropped and not held back for
    // later.
    EXPECT_EQ(above.clicks, 1);
}

TEST_F(Routing, GroupsThatDoNotBlockRaycastsLetTouchesThrough) {
    GameObject* canvas = MakeCanvas();
    CountedButton below;
    MakeButton(below, "below", canvas, Vector2(0.0f));
    GameObject* overlay = MakeFullScreenPanel("overlay", canvas);
    CountedButton inside;
    MakeButton(inside, "inside", overlay, Vector2(0.0f, 400.0f));
    auto* group = overlay->AddComponent<CanvasGroup>();
    // The flag takes the overlay's own image and everything under it out of the raycast, so the
    // hit list holds below alone even though the overlay lies in front.
    group->blocksRaycasts = false;

    EXPECT_EQ(HitNames(Centre()), (std::vector<std::string>{"below"}));
    TapAndFrame(Centre());
    // Only inside is at this spot. With its group letting touches through, the tap finds no
    // button, and below stays at the one click from the tap before.
    TapAndFrame(Centre(Vector2(0.0f, 400.0f)));
    EXPECT_EQ(below.clicks, 1);
    EXPECT_EQ(inside.clicks, 0) << "the group's whole subtree lets touches through";

    // A child group cannot switch raycasts back on below a group that has them off.
    inside.object->AddComponent<CanvasGroup>()->blocksRaycasts = true;
    TapAndFrame(Centre(Vector2(0.0f, 400.0f)));
    EXPECT_EQ(inside.clicks, 0);
    // ...unless it ignores its parents' groups.
    inside.object->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    // Ignoring the parents leaves only the button's own group to decide, and that one blocks
    // raycasts, so the button can be hit again.
    TapAndFrame(Centre(Vector2(0.0f, 400.0f)));
    EXPECT_EQ(inside.clicks, 1);
}

TEST_F(Routing, HiddenDisabledAndNonTargetGraphicsAreNotHit) {
    GameObject* canvas = MakeCanvas();
    CountedButton below, top;
    MakeButton(below, "below", canvas, Vector2(0.0f));
    MakeButton(top, "top", canvas, Vector2(0.0f));
    // Each case pairs a way to hide with its undo. The lambdas capture nothing, which lets them
    // convert to plain function pointers.
    struct Case {
        const char* what;
        void (*hide)(CountedButton&);
        void (*show)(CountedButton&);
    };
    const Case cases[] = {
        {"hidden object", [](CountedButton& b) { b.object->SetActive(false); },
         [](CountedButton& b) { b.object->SetActive(true); }},
        {"disabled image", [](CountedButton& b) { b.object->GetComponent<Image>()->SetEnabled(false); },
         [](CountedButton& b) { b.object->GetComponent<Image>()->SetEnabled(true); }},
        {"not a raycast target", [](CountedButton& b) { b.object->GetComponent<Image>()->raycastTarget = false; },
         [](CountedButton& b) { b.object->GetComponent<Image>()->raycastTarget = true; }},
    };
    // Grows by one per case, so below must gain exactly one click in every round. A hiding method
    // that failed would send the tap to top and break the count in its own round.
    int expectedBelow = 0;
    for (const Case& c : cases) {
        c.hide(top);
        TapAndFrame(Centre());
        EXPECT_EQ(below.clicks, ++expectedBelow) << c.what;
        c.show(top);
    }
    EXPECT_EQ(top.clicks, 0);
    // Confirms that the undo steps really brought top back in front; without this tap, a top that
    // stayed hidden would satisfy all the checks above.
    TapAndFrame(Centre());
    EXPECT_EQ(top.clicks, 1);

    canvas->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_FALSE(EventSystem::Current().IsPointerOverUI(Centre())) << "a disabled canvas shows nothing";
    // Enabled again before the object is deactivated, so the last check depends on the inactive
    // object alone and not on the canvas component.
    canvas->GetComponent<Canvas>()->SetEnabled(true);
    canvas->SetActive(false);
    EXPECT_FALSE(EventSystem::Current().IsPointerOverUI(Centre()));
}

TEST_F(Routing, AClickNeedsTheReleaseOverThePressedButton) {
    GameObject* canvas = MakeCanvas();
    CountedButton a, b;
    MakeButton(a, "a", canvas, Vector2(-300.0f, 0.0f));
    MakeButton(b, "b", canvas, Vector2(300.0f, 0.0f));

    input.PointerDown(Centre(Vector2(-300.0f, 0.0f)));
    // The frame lets the press register, so the pressed state can be seen before the pointer moves
    // away.
    world.Frame(0.02);
    EXPECT_TRUE(a.button->isPressed());
    // The pointer goes up over b, but b never had the press, so neither button clicks. The release
    // still has to clear a's pressed state.
    input.Drag(Centre(Vector2(300.0f, 0.0f)));
    input.PointerUp();
    world.Frame(0.02);
    EXPECT_EQ(a.clicks + b.clicks, 0) << "released over another button";
    EXPECT_FALSE(a.button->isPressed());

    input.PointerDown(Centre(Vector2(-300.0f, 0.0f)));
    input.Drag(Centre(Vector2(0.0f)), 3);
    // The pointer returns to within 10 units of a's centre. Only where it is released counts, not
    // the path it took.
    input.Drag(Centre(Vector2(-290.0f, 10.0f)));
    input.PointerUp();
    world.Frame(0.02);
    EXPECT_EQ(a.clicks, 1) << "leaving and coming back still clicks";

    // A label inside the button is hit first; the click still reaches the button above it.
    GameObject* label = MakeElement("label", b.object, Vector2(0.0f), Vector2(150.0f, 60.0f));
    label->AddComponent<Text>()->SetText("OK");
    EXPECT_EQ(HitNames(Centre(Vector2(300.0f, 0.0f))).front(), "label");
    // The label takes the hit but has no click handler, so the event goes up to the nearest parent
    // that has one. It is also b's first click, as the drag released over it earlier counted for
    // nothing.
    TapAndFrame(Centre(Vector2(300.0f, 0.0f)));
    EXPECT_EQ(b.clicks, 1);
}

TEST_F(Routing, ScalingAPopupShrinksItsHitArea) {
    GameObject* canvas = MakeCanvas();
    GameObject* popup = MakeElement("popup", canvas, Vector2(0.0f), Vector2(800.0f, 800.0f));
    CountedButton close;
    MakeButton(close, "close", popup, Vector2(0.0f));
    close.object->GetComponent<RectTransform>()->Stretch();
    // A fixed screen point, 350 units from the centre. It is inside the popup's half width of 400
    // at full size and outside the 200 left at half scale.
    const Vector2 nearEdge = Centre(Vector2(350.0f, 0.0f));

    popup->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 1.0f));
    TapAndFrame(nearEdge);
    EXPECT_EQ(close.clicks, 0);
    // 150 is within the 200 units that remain, so the shrunken popup still takes touches where it
    // is drawn.
    TapAndFrame(Centre(Vector2(150.0f, 0.0f)));
    EXPECT_EQ(close.clicks, 1);

    // A zero scale leaves no area to hit, although the object is still active and enabled.
    popup->transform()->SetLocalScale(Vector3(0.0f));
    EXPECT_FALSE(EventSystem::Current().IsPointerOverUI(Centre())) << "a popup scaled to nothing takes no touch";
    popup->transform()->SetLocalScale(Vector3(1.0f));
    // Back at full size the same point hits again, so the zero scale leaves nothing behind that
    // has to be reset.
    TapAndFrame(nearEdge);
    EXPECT_EQ(close.clicks, 2);
}

TEST_F(Routing, AClickThatHidesItsPopupAndFocusLossNeverClick) {
    GameObject* canvas = MakeCanvas();
    CountedButton close;
    MakeButton(close, "close", canvas, Vector2(0.0f));
    // This listener deactivates the button while its own click is being handled. The click must
    // still be counted and the event system must cope with the target vanishing.
    close.button->onClick.AddListener([&] { close.object->SetActive(false); });
    TapAndFrame(Centre());
    EXPECT_EQ(close.clicks, 1);
    EXPECT_FALSE(close.object->activeSelf());

    // Shown again so the next press has a target to land on.
    close.object->SetActive(true);
    input.PointerDown(Centre());
    world.Frame(0.02);
    // Losing the focus drops the press in the event system and in the button. The release that
    // follows finds nothing pressed, so the count stays at the one click made before.
    world.NotifyFocus(false);
    EXPECT_FALSE(EventSystem::Current().IsPointerDown(0));
    EXPECT_FALSE(close.button->isPressed());
    input.PointerUp();
    world.Frame(0.02);
    EXPECT_EQ(close.clicks, 1) << "a pointer lost with the focus does not click";
}

}  // namespace
