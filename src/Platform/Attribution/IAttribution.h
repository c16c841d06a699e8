// The attribution service: started with a configuration, tracks event tokens and ad revenue,
// answers who brought the install (the attribution) and the device's advertising id.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

struct Attribution {
    std::optional<std::string> TrackerName;
    std::optional<std::string> Network;
    std::string Campaign;
    std::string ToString() const;
};

struct AttributionConfig {
    std::string AppToken;
    std::string Environment;  // "sandbox" or "production"
    bool VerboseLog = false;
    std::function<void(const Attribution&)> AttributionChanged;
    std::function<void(std::optional<std::string>)> DeferredDeeplink;
};

struct AdRevenue {
    std::string Source;
    double Amount = 0.0;
    std::string Currency = "USD";
    std::string Network;
    std::string AdUnit;
    std::string Placement;
};

class IAttribution {
public:
    virtual ~IAttribution() = default;
    virtual void Start(AttributionConfig config) = 0;
    virtual void TrackEvent(const std::string& token) = 0;
    virtual void TrackAdRevenue(const AdRevenue& revenue) = 0;
    /// Asynchronous; the id arrives on the main thread.
    virtual void GetAdId(std::function<void(std::string)> onId) = 0;
};

}  // namespace platform
