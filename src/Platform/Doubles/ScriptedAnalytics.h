// An analytics service that keeps every event in memory, can be told to throw from every
// call (a failing SDK), and answers the readiness check with a scripted status.
#pragma once

#include "Platform/Analytics/IAnalytics.h"

#include <string>
#include <vector>

namespace platform::doubles {

class ScriptedAnalytics : public IAnalytics {
public:
    struct Event {
        std::string Name;
        std::vector<Parameter> Parameters;
    };
    bool Throws = false;
    DependencyStatus Status = DependencyStatus::Available;
    std::vector<Event> Events;
    std::vector<std::pair<std::string, std::string>> UserProperties;

    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) override;
    /// The events with this name, in order.
    std::vector<Event> Named(const std::string& name) const;
};

}  // namespace platform::doubles
