// The buttons' process-wide click feedback (the game's click sound): a pointer's click on an
// interactable button runs it once, before the button's own listeners; a button that is not
// interactable, a click from code and a cleared feedback run nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "tests/engine/ui/ui_test_support.h"

using namespace engine;
using uitest::CountedButton;
using uitest::MakeButton;
using uitest::MakeCanvas;

namespace {

class ClickFeedback : public uitest::UiWorld {
protected:
    ClickFeedback() {
        Button::SetClickFeedback([this] { heard.push_back("feedback"); });
        MakeButton(button, "button", MakeCanvas(), Vector2(0.0f));
        button.button->onClick.AddListener([this] { heard.push_back("listener"); });
    }
    ~ClickFeedback() override { Button::SetClickFeedback({}); }

    void Tap() {
        input.Tap(Centre());
        world.Frame(0.02);
    }

    CountedButton button;
    std::vector<std::string> heard;
};

TEST_F(ClickFeedback, APointersClickRunsItOnceBeforeTheListeners) {
    Tap();
    EXPECT_EQ(heard, (std::vector<std::string>{"feedback", "listener"}));
}

TEST_F(ClickFeedback, AButtonThatIsNotInteractableGivesNone) {
    button.button->interactable = false;
    Tap();
    button.button->interactable = true;
    button.object->AddComponent<CanvasGroup>()->interactable = false;
    Tap();
    EXPECT_TRUE(heard.empty());
}

TEST_F(ClickFeedback, AClickFromCodeGivesNone) {
    button.button->onClick.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"listener"}));
}

TEST_F(ClickFeedback, AClearedFeedbackRunsNothing) {
    Button::SetClickFeedback({});
    Tap();
    EXPECT_EQ(heard, (std::vector<std::string>{"listener"}));
}

}  // namespace
