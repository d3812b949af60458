#pragma once
// Reads a TweenAnimation's authored fields from JSON, for assets that author them:
//   {"id": "OPEN_POPUP_PAUSE", "animationType": "Scale", "endValueV3": [1, 1, 1],
//    "duration": 0.3, "easeType": "OutBack", "isFrom": true, "isIndependentUpdate": true}
// Missing fields keep their defaults. A field of the wrong type or an unknown name (ease,
// animation type, loop type) logs one error naming `where` and the field, and the field
// keeps its default; unknown keys log a warning. Never throws.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class TweenAnimation;

// Returns the number of problems logged (0: all read).
int LoadTweenAnimation(const nlohmann::json& json, TweenAnimation& animation, const std::string& where);

}  // namespace engine
