#pragma once
// NotifyManager: the one-line notice ("没有足够金币!", "Rewarded not available") that
// fades in, stays and goes by itself 1.5 s (real time) after the latest call. It lives
// in the first scene, on the notices' canvas, so every scene can use it.
#include <string>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "game/core/singleton.h"

class NotifyManager : public Singleton<NotifyManager> {
public:
    static constexpr const char* SHOW_ANIMATION = "UI_SHOW_NOTIFY";
    static constexpr const char* HIDE_ANIMATION = "UI_HIDE_NOTIFY";
    static constexpr float kShownSeconds = 1.2f;
    static constexpr float kHideSeconds = 0.3f;

    engine::Ref<engine::GameObject> popup;
    engine::Ref<engine::Text> txtContent;
    engine::Coroutine corDelayHidePopup;

    void ShowPopup(const std::string& strContent);
    void SetText(const std::string& text);
    void HidePopup();
    bool isShown() const;
    // The text of the notice on screen; empty when none is.
    std::string shownText() const;

    // Shows a notice through the scene's manager, or logs it when there is none.
    static void Show(const std::string& strContent);

private:
    engine::Routine DelayHidePopup();
};
