// Placeholder until the SDL window lands.
#include "engine/app/window_runner.h"

namespace engine {

WindowRunResult RunWindowed(World&, const WindowRunDef&) {
    WindowRunResult r;
    r.status = WindowRunStatus::NoDisplay;
    r.message = "the window is not built yet; run with --headless";
    return r;
}

}  // namespace engine
