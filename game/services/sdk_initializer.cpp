#include "game/services/sdk_initializer.h"

#include "game/core/not_built_yet.h"

bool SDKInitializer::AllSDKInitDone() {
    LogNotBuiltYet("SDKInitializer (outside services, launch counting)");
    return true;
}
