#pragma once
// Commits the preferences at the end of every frame, and durably on focus loss and quit.
#include "engine/core/system.h"

namespace engine {

class PrefsCommitSystem : public System {
public:
    void OnFrameEnd() override;
    void OnFocusChanged(bool hasFocus) override;
    void OnQuit() override;
};

}  // namespace engine
