/*
 * Walks each root's object tree in draw order, collects what the player can see as screen
 * rectangles, then compares those rectangles for clashes. The walk hands the canvas group effect,
 * mask clip, enclosing button and nearest drawn image down from parent to child, and numbers
 * objects with one counter shared by all roots. That number tells a popup's backdrop from what
 * lies under it, so hidden elements can be dropped only after the last root is walked. Text is
 * measured with fixed font ratios, so no font has to be loaded.
 */
#include "tests/support/ui_overlap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/render/text_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_tree.h"
#include "engine/ui/text.h"

namespace ui_check {

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vector2;

// Half a pixel either way is rounding, not a clash.
constexpr float kSlack = 0.5f;
// At or below this alpha a thing counts as unseen.
constexpr float kSeenAlpha = 0.01f;

// Close to the game's font (Noto Sans CJK): ideographs one em wide, Latin and digits a
// little over half, a line 1.45 em apart with the baseline 1.16 em below its top.
class FontLikeMetrics final : public engine::TextMetrics {
public:
    float Advance(char32_t cp, int px, bool bold) override {
        // A bold Latin letter at 20 px advances 0.62 * 20 * 1.05 = 13.02 px, a bold ideograph 21
        // px.
        const float em = engine::IsCjk(cp) ? 1.0f : cp == U' ' ? 0.3f : 0.62f;
        return em * static_cast<float>(px) * (bold ? 1.05f : 1.0f);
    }
    float Ascent(int px) override { return 1.16f * static_cast<float>(px); }
    float LineSkip(int px) override { return 1.45f * static_cast<float>(px); }
};
// The ink of a glyph reaches this far above and below its baseline, in ems.
constexpr float kInkAbove = 0.88f;
constexpr float kInkBelow = 0.12f;

// The shared part must exceed the slack in both directions: a box ending at x = 100 clashes with
// one starting at 99, but not at 99.5. Boxes that lie apart give a negative size and fail the same
// test.
bool Overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack;
}

// Each edge may stick out by the slack, so ink ending at 100.5 still fits a panel ending at 100.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// An object counts as within itself, which also covers a text component placed on the button's own
// object.
bool IsWithin(const GameObject* object, const GameObject* ancestor) {
    for (const engine::Transform* t = object->transform(); t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

// Whole pixels for reading: a rectangle from 10.4 with width 100.4 prints as 10 and 100 though it
// ends at 110.8, so a small overrun may not show in the message.
std::string Show(const Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "[%.0f,%.0f %.0fx%.0f]", r.x, r.y, r.width, r.height);
    return text;
}

// Where the letters of a text fall on the screen, laid out as the renderer lays them out;
// false when nothing would be drawn.
bool InkOf(const engine::Text& text, Rect& ink) {
    const engine::RectGeometry g = engine::ui::GeometryOf(*text.gameObject());
    const float scale = g.ScaleX();
    // Written as a negation so that a NaN scale is refused along with zero and negative ones,
    // before anything is divided by it.
    if (!(scale > 1e-6f)) return false;
    std::vector<engine::TextRun> runs = text.runs();
    std::vector<engine::LayoutRun> layout;
    for (const engine::TextRun& r : runs) {
        // Fonts are laid out at whole screen pixels, at least 1: size 25 at scale 0.5 is 12.5 and
        // becomes 13. Line breaks depend on this rounding, so the box is scaled to match instead
        // of scaling the result.
        const int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(r.size) * scale)));
        layout.push_back({r.text, r.color, px, r.bold});
    }
    FontLikeMetrics metrics;
    std::vector<engine::LaidGlyph> glyphs;
    engine::TextLayoutScratch scratch;
    engine::LayOutText(layout, {g.rect.width * scale, g.rect.height * scale, text.alignment, text.wrapping}, metrics,
                       glyphs, scratch);
    if (glyphs.empty()) return false;
    // Start inverted, so the first glyph sets all four edges.
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;  // layout pixels, y down from the top
    for (const engine::LaidGlyph& lg : glyphs) {
        const float px = static_cast<float>(lg.pixelSize);
        x0 = std::min(x0, lg.x);
        x1 = std::max(x1, lg.x + metrics.Advance(lg.codepoint, lg.pixelSize, lg.bold));
        y0 = std::min(y0, lg.baseline - kInkAbove * px);
        y1 = std::max(y1, lg.baseline + kInkBelow * px);
    }
    engine::RectGeometry inkGeometry = g;
    const float top = g.rect.y + g.rect.height;
    // Turns layout pixels back into the rectangle's own units and flips y, which grows upward
    // there. With the rectangle at y = 100, height 40, scale 2 and ink from 10 to 50, the top is
    // 140 and the ink runs from 140 - 25 = 115 to 135.
    inkGeometry.rect = {g.rect.x + x0 / scale, top - y1 / scale, (x1 - x0) / scale, (y1 - y0) / scale};
    ink = inkGeometry.ScreenBounds();
    return true;
}

// A drawn rectangle texts may sit on: a card, a panel, a button's face, an icon.
struct Panel {
    std::string path;
    Rect screen;
    const Panel* outer = nullptr;  // the next drawn rectangle up the tree
};

// What a text is drawn on: the nearest drawn ancestor its letters reach into. A caption set
// wholly beside its icon is on whatever holds the icon.
const Panel* DrawnOn(const Rect& ink, const Panel* nearest) {
    // Outer panels are tried only when the ink misses the nearer ones, so a text partly off its
    // own card is still judged against that card.
    for (const Panel* p = nearest; p; p = p->outer)
        if (Overlap(ink, p->screen)) return p;
    return nullptr;
}

struct Drawn {
    Element element;
    int order = 0;
    const GameObject* control = nullptr;  // the button this element belongs to, if any
    const Panel* panel = nullptr;         // for a text, what it is drawn on
};

struct Blocker {
    Rect screen;
    int order = 0;
};

// One collector serves all roots of a check, so order keeps rising from one canvas to the next and
// a blocker in a later root can cover items of an earlier one.
struct Collector {
    std::vector<Drawn> items;
    std::vector<Blocker> blockers;
    std::vector<std::unique_ptr<Panel>> panels;  // stable addresses for the items
    int order = 0;

    // Under a scroll view's mask only the part inside the viewport is seen and touched.
    void Walk(const GameObject& go, engine::CanvasGroup::Effect inherited, const std::string& parentPath,
              const GameObject* control, const Rect* clip = nullptr, const Panel* panel = nullptr) {
        if (!go.activeInHierarchy()) return;
        auto seen = [clip](Rect r, Rect& out) {
            if (!clip) {
                out = r;
                return true;
            }
            // Clipped away entirely means not seen; otherwise the visible part is what gets
            // compared.
            out = engine::ui::Intersect(r, *clip);
            return out.width > 0.0f && out.height > 0.0f;
        };
        const engine::CanvasGroup::Effect effect = engine::CanvasGroup::Apply(go, inherited);
        // Drops the whole subtree, not just this object.
        if (effect.alpha <= kSeenAlpha) return;
        const std::string path = parentPath.empty() ? go.name : parentPath + "/" + go.name;
        // Taken before the children are visited, so a parent has a lower number than its children
        // and a later sibling a higher one.
        const int at = ++order;
        const engine::Button* button = go.GetComponent<engine::Button>();
        if (button && button->isActiveAndEnabled()) {
            // From here down, everything belongs to this button, and its graphics are not taken
            // for modal blockers.
            control = &go;
            Rect shown;
            if (seen(engine::ui::GeometryOf(go).ScreenBounds(), shown)) items.push_back({{path, shown, true, &go}, at, control});
        }
        const engine::Text* text = go.GetComponent<engine::Text>();
        Rect ink;
        // The panel passed here is the one inherited from above: an image on this same object
        // becomes a panel for its children only. The ink can be both input and output of seen
        // because the input is taken by value.
        if (text && text->isActiveAndEnabled() && text->color.a * effect.alpha > kSeenAlpha &&
            !text->plainText().empty() && InkOf(*text, ink) && seen(ink, ink))
            items.push_back({{path, ink, false, &go}, at, control, panel});
        // A seen image is what the texts under it are drawn on.
        const Panel* childPanel = panel;
        if (const auto* image = go.GetComponent<engine::Image>();
            image && image->isActiveAndEnabled() && image->color.a * effect.alpha > kSeenAlpha) {
            Rect shown;
            if (seen(engine::ui::GeometryOf(go).ScreenBounds(), shown)) {
                // Children keep pointers to panels while the vector grows, hence the separate
                // allocations.
                panels.push_back(std::make_unique<Panel>(Panel{path, shown, panel}));
                childPanel = panels.back().get();
            }
        }
        // A touch-catching graphic outside any button may be a popup's backdrop. One such
        // component is enough, as the blocker is the object's rectangle.
        if (!control && effect.blocksRaycasts) {
            for (const auto& c : go.components()) {
                const auto* graphic = dynamic_cast<const engine::Graphic*>(c.get());
                Rect shown;
                if (graphic && graphic->isActiveAndEnabled() && graphic->raycastTarget &&
                    seen(engine::ui::GeometryOf(go).ScreenBounds(), shown)) {
                    blockers.push_back({shown, at});
                    break;
                }
            }
        }
        Rect inner;
        const Rect* childClip = clip;
        if (const auto* mask = go.GetComponent<engine::RectMask2D>(); mask && mask->enabled()) {
            const Rect own = engine::ui::GeometryOf(go).ScreenBounds();
            // Nested masks narrow each other. The mask clips the children, not this object's own
            // graphics, and inner must stay alive until the loop below ends because they hold its
            // address.
            inner = clip ? engine::ui::Intersect(*clip, own) : own;
            childClip = &inner;
        }
        for (const engine::Transform* child : go.transform()->children())
            Walk(*child->gameObject(), effect, path, control, childClip, childPanel);
    }

    bool BehindAModal(const Drawn& d) const {
        // The strict comparison keeps a backdrop from hiding a text on its own object, and a
        // popup's contents have higher numbers than the backdrop they sit under. An element only
        // partly covered is still checked.
        for (const Blocker& b : blockers)
            if (b.order > d.order && Inside(d.element.screen, b.screen)) return true;
        return false;
    }
};

}  // namespace

std::string Report::Describe() const {
    std::string out;
    for (const std::string& p : problems) out += p + "\n";
    return out;
}

// Matches the end of the path as plain characters, so "Play" also finds "AutoPlay" while "/Play"
// does not. Controls are searched first, and the first match wins. The pointer leads into this
// report and is null when nothing matches.
const Element* Report::Find(const std::string& pathEnd) const {
    for (const std::vector<Element>* list : {&controls, &texts})
        for (const Element& e : *list)
            if (e.path.size() >= pathEnd.size() &&
                e.path.compare(e.path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0)
                return &e;
    return nullptr;
}

Report CheckLayout(const std::vector<const GameObject*>& roots, engine::ScreenArea bounds) {
    Collector c;
    for (const GameObject* root : roots) {
        if (!root) continue;
        const engine::Canvas* canvas = root->GetComponent<engine::Canvas>();
        if (canvas && canvas->renderMode == engine::Canvas::RenderMode::WorldSpace) continue;
        c.Walk(*root, engine::CanvasGroup::EffectOn(*root), "", nullptr);
    }
    std::vector<Drawn> seen;
    for (const Drawn& d : c.items)
        if (!c.BehindAModal(d)) seen.push_back(d);

    Report report;
    const Rect area{bounds.x, bounds.y, bounds.width, bounds.height};
    for (const Drawn& d : seen) {
        (d.element.isControl ? report.controls : report.texts).push_back(d.element);
        if (!Inside(d.element.screen, area))
            report.problems.push_back(std::string(d.element.isControl ? "control " : "text ") + d.element.path + " " +
                                      Show(d.element.screen) + " reaches outside the safe area " + Show(area));
    }
    for (const Drawn& d : seen) {
        // Null for a text that touches no image above it; such a text is held to the safe area
        // alone.
        const Panel* on = d.element.isControl ? nullptr : DrawnOn(d.element.screen, d.panel);
        if (on && !Inside(d.element.screen, on->screen))
            report.problems.push_back("text " + d.element.path + " " + Show(d.element.screen) + " runs out of " +
                                      on->path + " " + Show(on->screen) + " it is drawn on");
    }
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const Drawn& a = seen[i];
        // Starting past i compares each pair once and nothing with itself.
        for (std::size_t j = i + 1; j < seen.size(); ++j) {
            const Drawn& b = seen[j];
            // Two texts crossing each other are not reported.
            if (!a.element.isControl && !b.element.isControl) continue;
            // A label is part of its own button.
            if (!a.element.isControl && IsWithin(a.element.object, b.element.object)) continue;
            // Both exemptions need a text, so a button nested in another button and overlapping it
            // is reported.
            if (!b.element.isControl && IsWithin(b.element.object, a.element.object)) continue;
            if (!Overlap(a.element.screen, b.element.screen)) continue;
            report.problems.push_back(a.element.path + " " + Show(a.element.screen) + " overlaps " + b.element.path +
                                      " " + Show(b.element.screen));
        }
    }
    return report;
}

// Relies on RootCanvases giving the bottom canvas first, since the walk takes its draw order from
// this list.
Report CheckShownCanvases() {
    std::vector<const GameObject*> roots;
    for (const engine::Canvas* canvas : engine::EventSystem::Current().RootCanvases())
        if (canvas && canvas->gameObject()) roots.push_back(canvas->gameObject());
    return CheckLayout(roots, engine::Screen::safeArea());
}

}  // namespace ui_check
