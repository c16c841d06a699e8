/*
 * Keeps logged events and user properties in memory for later inspection and answers the readiness
 * check through Deliver. While Throws is set, the three service calls throw before they record or
 * schedule anything.
 */
#include "Platform/Doubles/ScriptedAnalytics.h"

#include "Platform/Settings/Deliver.h"

#include <stdexcept>

namespace platform::doubles {

void ScriptedAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    if (Throws) throw std::runtime_error("scripted analytics failure");
    Events.push_back({name, parameters});
}

void ScriptedAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    if (Throws) throw std::runtime_error("scripted analytics failure");
    UserProperties.emplace_back(name, value);
}

void ScriptedAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) {
    if (Throws) throw std::runtime_error("scripted analytics failure");
    // The status is copied at the call, so changing Status before the answer arrives doesn't alter
    // that answer.
    const DependencyStatus status = Status;
    Deliver(0.0f, [status, onDone = std::move(onDone)] {
        if (onDone) onDone(status);
    });
}

std::vector<ScriptedAnalytics::Event> ScriptedAnalytics::Named(const std::string& name) const {
    std::vector<Event> out;
    for (const auto& e : Events)
        if (e.Name == name) out.push_back(e);
    return out;
}

}  // namespace platform::doubles
