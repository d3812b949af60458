#pragma once
// The simulated mediation service's full-screen "video": a dark screen with a title, a
// countdown of the seconds left, a progress bar and a skip control ("跳过"). It sits on
// its own canvas above the input block, so the skip control can be pressed while the
// block is up. Retained UI: it works headless (tests press its skip button).
#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class SimulatedVideoOverlay : public engine::Behaviour {
public:
    static constexpr int kSortOrder = 1100;  // above the input block (1001)
    static constexpr const char* TITLE = "广告视频";
    static constexpr const char* SKIP_LABEL = "跳过";

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtCountdown;
    engine::Ref<engine::Image> imgProgress;
    engine::Ref<engine::Button> btnSkip;

    // Builds the canvas and its tree, hidden, in the active scene.
    static SimulatedVideoOverlay* Create();

    // Shows the video for `seconds` of real time; finished(true) when it ran to its end,
    // finished(false) when skipped. A video already playing is replaced (it finishes as skipped).
    void Play(float seconds, std::function<void(bool watched)> finished);
    // What the skip control does.
    void Skip();
    bool isPlaying() const { return playing_; }
    float remainingSeconds() const { return remaining_; }
    // The countdown as the viewer reads it.
    std::string countdownText() const;

    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();
    void Finish(bool watched);

    bool playing_ = false;
    float length_ = 0;
    float remaining_ = 0;
    std::function<void(bool)> finished_;
};
