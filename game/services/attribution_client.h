#pragma once
// What the game needs of a marketing-attribution service's client library: start it
// with the app's key and identifier, send events, hand over the uninstall-tracking
// token, and hear the install's conversion data. The local event log stands in for
// the real service; tests record the calls.
#include <functional>
#include <map>
#include <string>

struct AttributionConfig {
    std::string devKey;  // a service key: never logged
    std::string appId;
    bool isDebug = false;
    // Set to ask for the install's conversion data; it may arrive on another thread.
    std::function<void(const std::map<std::string, std::string>& conversionData)> onConversionData;
};

class AttributionClient {
public:
    virtual ~AttributionClient() = default;

    // The service's own name; the conversion-data event is named after it.
    virtual std::string Name() const = 0;
    virtual void Initialize(const AttributionConfig& config) = 0;
    virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
    virtual void UpdateUninstallToken(const std::string& token) = 0;
};
