/*
 * Records starts, event tokens and ad revenue as JSON lines and plays back a configured
 * attribution answer. Start writes its line and then schedules both callbacks through Deliver;
 * TrackAdRevenue uses a line writer guarded by a mutex and falls back to a JSON object if the
 * writer fails. The delayed callbacks hold copies, so they don't need the service to still exist.
 */
#include "Platform/Attribution/LocalAttribution.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/GameObject.h"  // Runtime.h needs the complete type
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Platform/Settings/Deliver.h"

namespace platform {
namespace {
double Now() { return engine::Runtime::Exists() ? engine::Time::UnscaledTime() : 0.0; }
}

LocalAttribution::LocalAttribution(const AttributionSettings& settings, const std::filesystem::path& dataDir)
    : _settings(settings), _file(dataDir / settings.EventsFile) {}

void LocalAttribution::Start(AttributionConfig config) {
    _started = true;
    _file.Append({{"type", "start"},
                  {"name", "start"},
                  {"parameters", {{"app_token", config.AppToken}, {"environment", config.Environment}}},
                  {"time", Now()}});
    Attribution answer;
    // An empty setting leaves the optional unset, so the listener sees no value rather than an
    // empty string.
    if (!_settings.TrackerName.empty()) answer.TrackerName = _settings.TrackerName;
    if (!_settings.Network.empty()) answer.Network = _settings.Network;
    const std::string deeplink = _settings.DeferredDeeplink;
    // The config is moved only here, after the start line has read its token and environment. The
    // attribution is reported before the deep link, and either callback may be left empty.
    Deliver(_settings.AnswerDelaySeconds, [config = std::move(config), answer, deeplink] {
        if (config.AttributionChanged) config.AttributionChanged(answer);
        if (!deeplink.empty() && config.DeferredDeeplink) config.DeferredDeeplink(deeplink);
    });
}

void LocalAttribution::TrackEvent(const std::string& token) {
    _file.Append({{"type", "event"}, {"name", token}, {"parameters", nlohmann::json::object()}, {"time", Now()}});
}

void LocalAttribution::TrackAdRevenue(const AdRevenue& revenue) {
    // Keys in the order the general way writes them (sorted), without allocating.
    std::unique_lock lock(_lineMutex);
    _line.Begin();
    _line.Key("name");
    _line.String(revenue.Source);
    _line.Key("parameters");
    _line.BeginObject();
    _line.Key("ad_unit");
    _line.String(revenue.AdUnit);
    _line.Key("amount");
    _line.Number(revenue.Amount);
    _line.Key("currency");
    _line.String(revenue.Currency);
    _line.Key("network");
    _line.String(revenue.Network);
    _line.Key("placement");
    _line.String(revenue.Placement);
    _line.EndObject();
    _line.Key("time");
    _line.Number(Now());
    _line.Key("type");
    _line.String("ad_revenue");
    // The text is only a view, so the line is appended while the lock still keeps other callers
    // off the writer.
    const std::string_view text = _line.End();
    if (!_line.Failed()) {
        _file.AppendLine(text);
        return;
    }
    // The general path doesn't touch the shared writer, so the lock isn't needed while it builds
    // and appends the object.
    lock.unlock();
    _file.Append({{"type", "ad_revenue"},
                  {"name", revenue.Source},
                  {"parameters",
                   {{"amount", revenue.Amount},
                    {"currency", revenue.Currency},
                    {"network", revenue.Network},
                    {"ad_unit", revenue.AdUnit},
                    {"placement", revenue.Placement}}},
                  {"time", Now()}});
}

void LocalAttribution::GetAdId(std::function<void(std::string)> onId) {
    Deliver(0.0f, [onId = std::move(onId), id = _settings.AdvertisingId] { onId(id); });
}

}  // namespace platform
