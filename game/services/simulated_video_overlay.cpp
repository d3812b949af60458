/*
 * Builds the video screen as a tree of UI objects and runs its countdown. Create must come first,
 * since it makes the panel, texts, bar and button that the other methods use through refs. Play
 * then stores a length and a callback, and Update counts down each frame. The countdown running
 * out, the skip button, a new Play and teardown all end in Finish, which hides the panel and
 * reports the result once.
 */
#include "game/services/simulated_video_overlay.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/object_api.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

GameObject* Child(const char* name, GameObject* parent) {
    GameObject* go = engine::CreateGameObject(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

GameObject* Stretched(const char* name, GameObject* parent) {
    GameObject* go = Child(name, parent);
    go->AddComponent<engine::RectTransform>()->Stretch();
    return go;
}

GameObject* Placed(const char* name, GameObject* parent, Vector2 anchor, Vector2 offset, Vector2 size) {
    GameObject* go = Child(name, parent);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = offset;
    rt->sizeDelta = size;
    return go;
}

engine::Image* AddImage(GameObject* go, Color color, bool raycastTarget) {
    auto* image = go->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = raycastTarget;
    return image;
}

engine::Text* AddText(GameObject* go, const char* text, int size, Color color) {
    auto* t = go->AddComponent<engine::Text>();
    t->SetText(text);
    t->fontSize = size;
    t->color = color;
    t->alignment = engine::TextAnchor::MiddleCenter;
    // Labels take no raycasts, so a press on the skip label reaches the button it covers.
    t->raycastTarget = false;
    return t;
}

}  // namespace

SimulatedVideoOverlay* SimulatedVideoOverlay::Create() {
    GameObject* root = engine::CreateGameObject("SimulatedVideoCanvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortOrder = kSortOrder;
    canvas->screenMatchMode = engine::Canvas::ScreenMatchMode::Expand;  // whole in any window shape
    auto* overlay = root->AddComponent<SimulatedVideoOverlay>();

    GameObject* panel = Stretched("Video", root);
    AddImage(panel, Color{0.02f, 0.02f, 0.03f, 0.97f}, true);  // swallows every touch under it
    overlay->panel = panel;
    overlay->txtTitle = AddText(Placed("Title", panel, {0.5f, 0.62f}, {0, 0}, {900, 160}), TITLE, 96, Color::White());
    overlay->txtCountdown = AddText(Placed("Countdown", panel, {0.5f, 0.5f}, {0, 0}, {900, 220}), "", 150,
                                    Color{1.0f, 0.84f, 0.3f, 1.0f});
    GameObject* bar = Placed("Progress", panel, {0.5f, 0.4f}, {0, 0}, {820, 28});
    AddImage(bar, Color{0.2f, 0.2f, 0.25f, 1.0f}, false);
    engine::Image* fill = AddImage(Stretched("Progress Fill", bar), Color{0.9f, 0.3f, 0.25f, 1.0f}, false);
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->SetFillAmount(0.0f);
    overlay->imgProgress = fill;

    GameObject* skip = Placed("Skip", panel, {1.0f, 1.0f}, {-170, -140}, {240, 110});
    AddImage(skip, Color{0.25f, 0.25f, 0.3f, 0.9f}, true);
    auto* button = skip->AddComponent<engine::Button>();
    AddText(Stretched("Skip Label", skip), SKIP_LABEL, 52, Color::White());
    button->onClick.AddListener(overlay, &SimulatedVideoOverlay::Skip);
    overlay->btnSkip = button;

    // Only the panel is hidden; the root that carries the overlay component is not deactivated
    // here.
    panel->SetActive(false);
    return overlay;
}

void SimulatedVideoOverlay::Play(float seconds, std::function<void(bool)> finished) {
    // Runs before the fields below are overwritten, so the earlier video's own callback gets the
    // false.
    if (playing_) Finish(false);
    // NaN, infinite, zero or negative lengths become 0, and such a video ends as watched on the
    // next Update.
    length_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
    remaining_ = length_;
    finished_ = std::move(finished);
    playing_ = true;
    if (panel) panel->SetActive(true);
    Refresh();
}

void SimulatedVideoOverlay::Skip() {
    if (playing_) Finish(false);
}

std::string SimulatedVideoOverlay::countdownText() const {
    // Rounds up, so 4.2 s left reads 5 and 0 appears only once nothing is left.
    return std::to_string(static_cast<int>(std::ceil(remaining_))) + " 秒";
}

void SimulatedVideoOverlay::Update() {
    if (!playing_) return;
    // Real time: the game may well be frozen under the video.
    remaining_ -= engine::Time::unscaledDeltaTime;
    if (remaining_ <= 0.0f) {
        // A long frame can overshoot below zero; clamping first lets the callback read exactly 0
        // from remainingSeconds().
        remaining_ = 0.0f;
        Finish(true);
        return;
    }
    Refresh();
}

void SimulatedVideoOverlay::OnDestroy() {
    // A video cut off by teardown counts as skipped, so its service does not wait for ever.
    if (playing_) Finish(false);
}

void SimulatedVideoOverlay::Refresh() {
    if (txtCountdown) txtCountdown->SetText(countdownText());
    // With length 5 and 2 s left the fill is 1 - 2/5 = 0.6; a zero length shows a full bar instead
    // of dividing by zero.
    if (imgProgress) imgProgress->SetFillAmount(length_ > 0 ? 1.0f - remaining_ / length_ : 1.0f);
}

// Leaves remaining_ alone, so after a skip it still holds the time that was left.
void SimulatedVideoOverlay::Finish(bool watched) {
    playing_ = false;
    if (panel) panel->SetActive(false);
    // State is cleared and the callback moved out before the call, so the callback may start
    // another Play without its new callback being wiped afterwards. The explicit nullptr is needed
    // because a moved-from std::function has an unspecified value.
    std::function<void(bool)> finished = std::move(finished_);
    finished_ = nullptr;
    if (finished) finished(watched);
}
