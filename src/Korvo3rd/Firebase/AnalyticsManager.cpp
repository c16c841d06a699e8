#include "Korvo3rd/Firebase/AnalyticsManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Save/SaveStore.h"
#include "Korvo3rd/Korvo3rdSaveKeys.h"
#include "Korvo3rd/Firebase/FirebaseManager.h"
#include "Platform/Settings/ServiceHub.h"
#include "Engine/Core/WallClock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <exception>

namespace {

std::function<std::string()> g_mode;
std::function<std::string()> g_level;

// Runs one call into a service; whatever it throws is logged and swallowed.
template <typename Fn>
void Guarded(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        engine::Log::Error("Analytics {} failed: {}", what, e.what());
    } catch (...) {
        engine::Log::Error("Analytics {} failed", what);
    }
}

void Send(const std::string& name, const std::vector<platform::Parameter>& parameters) {
    Guarded(name.c_str(), [&] {
        if (platform::IAnalytics* analytics = platform::ServiceHub::Analytics()) analytics->LogEvent(name, parameters);
    });
}

void TrackRevenue(const platform::AdRevenue& revenue) {
    Guarded("ad revenue", [&] {
        if (platform::IAttribution* attribution = platform::ServiceHub::Attribution())
            attribution->TrackAdRevenue(revenue);
    });
}

}  // namespace

void AnalyticsManager::SetGameInfoProvider(std::function<std::string()> mode, std::function<std::string()> level) {
    g_mode = std::move(mode);
    g_level = std::move(level);
}

std::string AnalyticsManager::GameMode() {
    std::string mode = "NONE";
    if (g_mode) Guarded("play_mode", [&] { mode = g_mode(); });
    return mode;
}

std::string AnalyticsManager::GameLevel() {
    std::string level = "0";
    if (g_level) Guarded("level", [&] { level = g_level(); });
    return level;
}

void AnalyticsManager::LogLevelStartNoParamEvent() {
    Send(AnalyticsEvent::LEVEL_START, {{"level", GameLevel()}, {"play_mode", GameMode()}});
}

void AnalyticsManager::LogLevelStartEvent(const std::string& level) {
    Send(AnalyticsEvent::LEVEL_START, {{"level", level}, {"play_mode", GameMode()}});
}

void AnalyticsManager::LogLevelEndEvent(bool success) {
    Send("level_end", {{"level", GameLevel()}, {"play_mode", GameMode()}, {"success", success ? "True" : "False"}});
}

void AnalyticsManager::LogLevelCompleteEvent(const std::string& level) {
    Send(AnalyticsEvent::LEVEL_COMPLETE, {{"level", level}});
}

void AnalyticsManager::LogLevelCompleteNoParamEvent() { Send(AnalyticsEvent::LEVEL_COMPLETE, {}); }

void AnalyticsManager::LogLevelFailEvent(const std::string& level, int failCount) {
    Send(AnalyticsEvent::LEVEL_FAIL, {{"level", level}, {"failcount", std::to_string(failCount)}});
}

void AnalyticsManager::LogLevelFailNoParamEvent() { Send(AnalyticsEvent::LEVEL_FAIL, {}); }

void AnalyticsManager::LogEarnVirtualCurrencyEvent(const std::string& virtualCurrencyName, const std::string& value,
                                                   const std::string& source) {
    Send(AnalyticsEvent::EARN_VIRTUAL_CURRENCY,
         {{"virtualCurrencyName", virtualCurrencyName}, {"value", value}, {"source", source}});
}

void AnalyticsManager::LogSpendVirtualCurrencyEvent(const std::string& virtualCurrencyName, const std::string& value,
                                                    const std::string& item_name) {
    Send(AnalyticsEvent::SPEND_VIRTUAL_CURRENCY,
         {{"virtualCurrencyName", virtualCurrencyName}, {"value", value}, {"item_name", item_name}});
}

void AnalyticsManager::LogAdsEvent(const std::string& eventName, const std::string& placement,
                                   const std::string& error) {
    if (!placement.empty()) Send(eventName, {{"placement", placement}, {"error", error}});
    else if (error.empty()) Send(eventName, {{"placement", placement}});
    else Send(eventName, {});
}

void AnalyticsManager::LogEventCheckPoint(const std::string& checkPoint) { Send("check_point" + checkPoint, {}); }

void AnalyticsManager::SetUserproperties(const std::string& nameP, const std::string& valP) {
    engine::Log::Info("SetUserproperties:{}-{}", nameP, valP);
    Guarded("user property", [&] {
        if (platform::IAnalytics* analytics = platform::ServiceHub::Analytics()) analytics->SetUserProperty(nameP, valP);
    });
}

void AnalyticsManager::LogEvent(const std::string& eventName) { Send(eventName, {}); }

void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& paramName,
                                const std::string& paramValue) {
    Send(eventName, {{paramName, paramValue}});
}

void AnalyticsManager::LogEvent(const std::string& eventName, const std::vector<platform::Parameter>& parameters) {
    Send(eventName, parameters);
}

void AnalyticsManager::LogAdRevenue(const std::string& adFormat, double value, const std::string& currency) {
    Send("ad_revenue_sdk", {{platform::kParameterValue, value},
                            {platform::kParameterCurrency, currency},
                            {"ad_format", adFormat},
                            {"level", GameLevel()},
                            {"play_mode", GameMode()}});
}

void AnalyticsManager::LogAdImpressionAdmob(const std::string& adFormat, const platform::AdValue& adValue,
                                            const platform::ResponseInfo& responseInfo) {
    const double value = static_cast<double>(adValue.ValueMicros) / 1000000.0;
    Send("ad_impression_admob", {{"ad_platform", "Admob"},
                                 {"ad_source_id", responseInfo.AdSourceId},
                                 {"ad_source_name", responseInfo.AdSourceName},
                                 {"value", value},
                                 {"precision", platform::ToString(adValue.Precision)},
                                 {"currency", adValue.CurrencyCode},
                                 {"ad_format", adFormat},
                                 {"level", GameLevel()},
                                 {"play_mode", GameMode()}});
    // The advert's own currency: a network paying in another one must not be booked as dollars.
    LogAdRevenue(adFormat, value, adValue.CurrencyCode);
    LogAdjustRevenueAdmob(value, adValue.CurrencyCode);
}

void AnalyticsManager::LogAdjustEvent(const std::string& token) {
    Guarded("attribution event", [&] {
        if (platform::IAttribution* attribution = platform::ServiceHub::Attribution()) attribution->TrackEvent(token);
    });
}

void AnalyticsManager::LogAdjustRevenueMax(const platform::AdInfo& adInfo) {
    TrackRevenue({"applovin_max_sdk", adInfo.Revenue, "USD", adInfo.NetworkName, adInfo.AdUnitIdentifier,
                  adInfo.Placement});
}

void AnalyticsManager::LogAdjustRevenueAdmob(double value, const std::string& currency) {
    TrackRevenue({"admob_sdk", value, currency, "", "", ""});
}

void AnalyticsManager::OnEnable() { FirebaseManager::OnInitDone.Subscribe(this, [this] { OnInitDone(); }); }
void AnalyticsManager::OnDisable() { FirebaseManager::OnInitDone.Unsubscribe(this); }

namespace {
/// The local calendar date of a Unix time, as days since the epoch of the local calendar.
int64_t LocalDay(int64_t unix) {
    std::time_t t = static_cast<std::time_t>(unix);
    std::tm local{};
    localtime_r(&t, &local);
    // Whole dates, not the day of the month: a return a month later is another day.
    return static_cast<int64_t>(local.tm_year) * 400 + local.tm_yday;
}
}  // namespace

void AnalyticsManager::OnInitDone() {
    const int64_t now = engine::WallClock::UnixSeconds();
    const int64_t lastTimePlay = engine::SaveStore::GetLong(Korvo3rdSaveKeys::LastTimePlay, now);
    engine::SaveStore::SetLong(Korvo3rdSaveKeys::LastTimePlay, now);
    const bool hadFirst = engine::SaveStore::HasKey(Korvo3rdSaveKeys::FirstTimePlay);
    const int64_t firstTimePlay = engine::SaveStore::GetLong(Korvo3rdSaveKeys::FirstTimePlay, now);
    if (!hadFirst) engine::SaveStore::SetLong(Korvo3rdSaveKeys::FirstTimePlay, firstTimePlay);

    int daysPlayed = engine::SaveStore::GetInt(Korvo3rdSaveKeys::DaysPlayed, 1);
    if (LocalDay(lastTimePlay) != LocalDay(now)) {
        daysPlayed += 1;
        engine::SaveStore::SetInt(Korvo3rdSaveKeys::DaysPlayed, daysPlayed);
    }
    int64_t retentType = 0;
    if (LocalDay(firstTimePlay) != LocalDay(now)) retentType = (now - firstTimePlay) / 86400;
    const int level = engine::SaveStore::GetInt(Korvo3rdSaveKeys::HighLevel, 0) + 1;

    SetUserproperties("level", std::to_string(level));
    SetUserproperties("retent_type", std::to_string(retentType));
    SetUserproperties("days_played", std::to_string(daysPlayed));
}
