#pragma once
// IconLoading: the spinning icon of the loading panel. While shown it steps through its
// frames every 0.02 s of real time (so it keeps turning while the game is frozen), and
// starts over from the first frame each time it is shown again.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"

class IconLoading : public engine::Behaviour {
public:
    static constexpr float FRAME_TIME = 0.02f;

    engine::Ref<engine::Image> image;
    std::vector<std::string> loadingFrames;  // sprite ids

    void OnEnable() override;

private:
    engine::Routine Animate();
    bool warned_ = false;
};
