/*
 * Defines the process-wide Application settings and gives them their values from before any code
 * changes them.
 */
#include "engine/core/application.h"

namespace engine {

std::string Application::productName = "Swarmbreak";
std::string Application::persistentDataPath;
bool Application::isHeadless = false;
bool Application::isFocused = true;
int Application::targetFrameRate = -1;
bool Application::quitRequested = false;

}  // namespace engine
