#include "Platform/Analytics/LocalAnalytics.h"

#include "Engine/Core/GameObject.h"  // Runtime.h needs the complete type
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Platform/Settings/Deliver.h"

namespace platform {
namespace {
double Now() { return engine::Runtime::Exists() ? engine::Time::UnscaledTime() : 0.0; }
}

LocalAnalytics::LocalAnalytics(const AnalyticsSettings& settings, const std::filesystem::path& dataDir)
    : _settings(settings), _file(dataDir / settings.EventsFile) {}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    nlohmann::json params = nlohmann::json::object();
    for (const auto& p : parameters) {
        std::visit([&](const auto& v) { params[p.Name] = v; }, p.Value);
    }
    _file.Append({{"type", "event"}, {"name", name}, {"parameters", params}, {"time", Now()}});
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    _file.Append({{"type", "user_property"}, {"name", name}, {"value", value}, {"time", Now()}});
}

void LocalAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) {
    const bool ready = _checks++ >= _settings.ChecksUntilReady;
    const DependencyStatus status = ready ? DependencyStatus::Available : DependencyStatus::UnavailableUpdating;
    Deliver(_settings.CheckDelaySeconds, [onDone = std::move(onDone), status] { onDone(status); });
}

}  // namespace platform
