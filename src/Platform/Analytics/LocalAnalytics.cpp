/*
 * Writes events and user properties as JSON lines and answers the readiness check from a counter.
 * LogEvent first tries WriteEvent, which fills the shared line writer under its mutex; when that
 * returns false, LogEvent builds a JSON object and appends it instead. Readiness answers go
 * through Deliver after the configured delay.
 */
#include "Platform/Analytics/LocalAnalytics.h"

#include <algorithm>
#include <array>

#include "Engine/Core/GameObject.h"  // Runtime.h needs the complete type
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Platform/Settings/Deliver.h"

namespace platform {
namespace {
// Without a running engine there is no clock to read, so lines logged then carry time 0.
double Now() { return engine::Runtime::Exists() ? engine::Time::UnscaledTime() : 0.0; }
}

LocalAnalytics::LocalAnalytics(const AnalyticsSettings& settings, const std::filesystem::path& dataDir)
    : _settings(settings), _file(dataDir / settings.EventsFile) {}

bool LocalAnalytics::WriteEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    // The parameters in the order the general way writes them: by name, the last of a name
    // winning.
    constexpr size_t kMost = 24;
    // More parameters than the fixed array holds go to LogEvent's general path; this limit also
    // keeps the shift below inside the array.
    if (parameters.size() > kMost) return false;
    std::lock_guard lock(_lineMutex);
    std::array<const Parameter*, kMost> order{};
    size_t count = 0;
    // Insertion into a sorted array of pointers: b=1, a=2, b=3 gives b, then a b, then the second
    // b takes the first one's slot, leaving a=2, b=3.
    for (const Parameter& p : parameters) {
        size_t at = count;
        while (at > 0 && p.Name < order[at - 1]->Name) --at;
        if (at > 0 && order[at - 1]->Name == p.Name) {
            order[at - 1] = &p;
            continue;
        }
        std::copy_backward(order.begin() + static_cast<std::ptrdiff_t>(at),
                           order.begin() + static_cast<std::ptrdiff_t>(count),
                           order.begin() + static_cast<std::ptrdiff_t>(count + 1));
        order[at] = &p;
        ++count;
    }
    _line.Begin();
    _line.Key("name");
    _line.String(name);
    _line.Key("parameters");
    _line.BeginObject();
    for (size_t i = 0; i < count; ++i) {
        _line.Key(order[i]->Name);
        if (const auto* text = std::get_if<std::string>(&order[i]->Value)) {
            _line.String(*text);
        } else {
            _line.Number(std::get<double>(order[i]->Value));
        }
    }
    _line.EndObject();
    _line.Key("time");
    _line.Number(Now());
    _line.Key("type");
    _line.String("event");
    const std::string_view text = _line.End();
    // Nothing has been appended yet, so LogEvent can still write the event without doubling it.
    if (_line.Failed()) return false;
    _file.AppendLine(text);
    return true;
}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    if (WriteEvent(name, parameters)) return;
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
    // The counter is compared before it goes up: with ChecksUntilReady at 2, calls see 0, 1 and 2,
    // so the third is the first to answer Available.
    const bool ready = _checks++ >= _settings.ChecksUntilReady;
    const DependencyStatus status = ready ? DependencyStatus::Available : DependencyStatus::UnavailableUpdating;
    Deliver(_settings.CheckDelaySeconds, [onDone = std::move(onDone), status] { onDone(status); });
}

}  // namespace platform
