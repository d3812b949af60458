/*
 * Cycles the loading icon's sprites in a coroutine that OnEnable starts once it has found an image
 * and at least one frame.
 */
#include "game/flow/icon_loading.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"

void IconLoading::OnEnable() {
    if (!image || loadingFrames.empty()) {
        if (!warned_) {
            engine::Debug::LogWarning(engine::StrFormat("IconLoading on '%s': %s, the icon stays still",
                                                        gameObject()->name.c_str(),
                                                        image ? "no loadingFrames" : "no image"));
            warned_ = true;
        }
        return;
    }
    // Hiding the object stops the routine, so a new one starts at each show.
    StartCoroutine(Animate());
}

engine::Routine IconLoading::Animate() {
    std::size_t frame = 0;
    while (image) {
        image->sprite = loadingFrames[frame];
        co_await engine::WaitForSecondsRealtime{FRAME_TIME};
        // The list can have been emptied during the wait, and the modulo below would then divide
        // by zero.
        if (loadingFrames.empty()) co_return;
        frame = (frame + 1) % loadingFrames.size();
    }
}
