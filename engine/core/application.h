#pragma once
// Facts about the running program that game code may read, and the quit request.
#include <string>

namespace engine {

struct Application {
    static std::string productName;
    static std::string persistentDataPath;  // the data folder; never the current folder
    static bool isHeadless;
    static bool isFocused;
    static int targetFrameRate;             // -1: the platform's default pacing
    static bool quitRequested;

    static void Quit() { quitRequested = true; }
};

}  // namespace engine
