#pragma once
// Checks a laid-out UI for clashes, headless, from the UI's own geometry: controls (buttons)
// that overlap one another, texts whose letters run over a control they are not part of,
// texts whose letters run out of the card, panel, icon or button face they are drawn on (the
// nearest shown image above them that they reach into), and controls or texts that reach
// outside the screen's safe area.
//
// Only what the player sees counts: active objects, enabled components, subtrees whose canvas
// groups leave some alpha, texts with something to read. What lies wholly under a touch-blocking
// panel drawn later (a popup's dimmed backdrop) is behind a modal layer and is left out. A text
// inside a button is the button's label. A text is measured by its ink, not its rectangle (a
// wide rectangle around a short centred title is no clash): it is laid out in its rectangle with
// font numbers close to the game's font (CJK one em wide, Latin a little over half).
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/view/screen.h"

namespace ui_check {

struct Element {
    std::string path;  // "Canvas/Menu/Play"
    engine::Rect screen;  // the control's rectangle, or the text's ink, in screen pixels
    bool isControl = false;
    const engine::GameObject* object = nullptr;
};

struct Report {
    std::vector<Element> controls;
    std::vector<Element> texts;
    std::vector<std::string> problems;  // one line per clash

    bool ok() const { return problems.empty(); }
    // Every problem on its own line, for a failure message.
    std::string Describe() const;
    const Element* Find(const std::string& pathEnd) const;
};

// Roots in draw order, bottom first; a root that is a world-space canvas is skipped.
Report CheckLayout(const std::vector<const engine::GameObject*>& roots, engine::ScreenArea bounds);
// Every shown screen-space root canvas of the current World, in draw order, within the safe area.
Report CheckShownCanvases();

}  // namespace ui_check
