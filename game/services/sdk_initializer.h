#pragma once
// Start-up of the outside services. None is built yet, so start-up is done at once
// and the first-launch and new-day signals are never raised.
class SDKInitializer {
public:
    static bool AllSDKInitDone();
};
