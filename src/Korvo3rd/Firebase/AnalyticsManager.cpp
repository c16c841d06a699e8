/*
 * Shapes game and advert events and passes them to the analytics and attribution services held by
 * ServiceHub. Rare events build a fresh parameter list and go through Send; the frequent ones
 * refill a kept list in SendKept, which then uses Send as well. Revenue for attribution travels
 * separately through TrackRevenue. Service calls and the game's mode and level providers run
 * inside Guarded, so an exception ends there. The kept lists, revenue records and mode and level
 * strings are shared by the whole file without a lock, so callers should stay on one thread.
 */
#include "Korvo3rd/Firebase/AnalyticsManager.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <exception>
#include <initializer_list>
#include <string_view>
#include <variant>

#include "Engine/Core/Log.h"
#include "Engine/Core/WallClock.h"
#include "Engine/Save/SaveStore.h"
#include "Korvo3rd/Firebase/FirebaseManager.h"
#include "Korvo3rd/Korvo3rdSaveKeys.h"
#include "Platform/Settings/ServiceHub.h"

namespace {

// Kept at file level because the logging calls are static and must work when no AnalyticsManager
// exists.
std::function<void(std::string&)> g_mode;
std::function<void(std::string&)> g_level;

// Runs one call into a service; whatever it throws is logged and swallowed.
template <typename Fn>
void Guarded(const char* what, Fn&& fn) {
    // Logging is a side task of play, so an error is reported and the game goes on. The second
    // handler catches thrown values that do not derive from std::exception.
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
        // With no analytics service installed the event is simply dropped.
        if (platform::IAnalytics* analytics = platform::ServiceHub::Analytics())
            analytics->LogEvent(name, parameters);
    });
}

// ---- Kept parameter lists ----
// The advert events fire in play, so each keeps its parameter list (and every string's room)
// from one event to the next; the lines written are the same as with a fresh list.

struct Field {
    const char* Name;
    // Text is only viewed here, not owned. A Field must therefore not outlive the call that builds
    // it; Fill copies the text into the parameter before that call ends.
    std::variant<std::string_view, double> Value;
    Field(const char* name, std::string_view value) : Name(name), Value(value) {}
    Field(const char* name, const char* value) : Name(name), Value(std::string_view(value)) {}
    Field(const char* name, double value) : Name(name), Value(value) {}
};

// Values are mostly names and ids; room for them is made at start-up, not in the first event.
constexpr size_t kValueRoom = 48;

struct KeptParameters {
    explicit KeptParameters(size_t count) {
        List.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            // Each slot starts as a string with room. A slot that carries a number turns into a
            // double at the first Fill and stays one, since each kept list serves a single event
            // with a fixed field order.
            std::string value;
            value.reserve(kValueRoom);
            List.emplace_back(std::string(), std::move(value));
        }
    }
    std::vector<platform::Parameter> List;
    bool Busy = false;  // an event sent from inside another of its kind gets a list of its own
};

/// An attribution revenue record kept between events, with room for its strings.
platform::AdRevenue KeptRevenue() {
    platform::AdRevenue revenue;
    for (std::string* s : {&revenue.Source, &revenue.Network, &revenue.AdUnit, &revenue.Placement})
        s->reserve(kValueRoom);
    return revenue;
}

// The advert events' names and kept lists, made with the program.
const std::string kAdRevenueSdk = "ad_revenue_sdk";
const std::string kAdImpressionMediation = "ad_impression_mediation";
const std::string kAdImpressionAdmob = "ad_impression_admob";
// The counts here and below equal the number of fields the matching sender passes, so Fill neither
// adds nor removes slots in these lists. Change the count together with the sender's fields.
KeptParameters gAdRevenueParameters(5);
// The end of a game is a frame of play too: a crowd finishing a race keeps running after it.
const std::string kLevelEnd = "level_end";
KeptParameters gLevelEndParameters(3);
KeptParameters gMediationImpressionParameters(9);
KeptParameters gAdmobImpressionParameters(9);
platform::AdRevenue gMaxRevenue = KeptRevenue();
platform::AdRevenue gAdmobRevenue = KeptRevenue();

std::string KeptString() {
    std::string s;
    s.reserve(kValueRoom);
    return s;
}
std::string gMode = KeptString();
std::string gLevel = KeptString();

// Makes the list match the fields exactly, reusing what is already there. Surplus slots are
// dropped first, then each field overwrites the slot at its position, and missing slots are
// appended. An empty list given 3 fields grows to 3; a kept list of 9 given 9 fields keeps its
// size and is only overwritten.
void Fill(std::vector<platform::Parameter>& list, std::initializer_list<Field> fields) {
    while (list.size() > fields.size()) list.pop_back();
    size_t i = 0;
    for (const Field& field : fields) {
        // The 0.0 is only a placeholder; the code below sets the real value, switching the slot to
        // a string if needed.
        if (i == list.size()) list.emplace_back(field.Name, 0.0);
        platform::Parameter& p = list[i++];
        p.Name.assign(field.Name);
        if (const auto* text = std::get_if<std::string_view>(&field.Value)) {
            // Assigning into the existing string reuses its buffer. Replacing the whole value
            // would throw that buffer away and allocate again for longer text.
            if (auto* kept = std::get_if<std::string>(&p.Value)) {
                kept->assign(*text);
            } else {
                p.Value.emplace<std::string>(*text);
            }
        } else {
            p.Value = std::get<double>(field.Value);
        }
    }
}

void SendKept(KeptParameters& kept, const std::string& name, std::initializer_list<Field> fields) {
    // The outer event's list is still being read by the service at this point, so refilling it
    // would change that event while it is sent. The nested event pays for a temporary list
    // instead.
    if (kept.Busy) {
        std::vector<platform::Parameter> own;
        Fill(own, fields);
        Send(name, own);
        return;
    }
    kept.Busy = true;
    Fill(kept.List, fields);
    Send(name, kept.List);
    // Reached even when the service throws, because Send swallows the exception. Otherwise the
    // list would stay marked as busy and later events would always allocate.
    kept.Busy = false;
}

void TrackRevenue(const platform::AdRevenue& revenue) {
    Guarded("ad revenue", [&] {
        if (platform::IAttribution* attribution = platform::ServiceHub::Attribution())
            attribution->TrackAdRevenue(revenue);
    });
}

}  // namespace

void AnalyticsManager::SetGameInfoProvider(std::function<void(std::string&)> mode,
                                           std::function<void(std::string&)> level) {
    g_mode = std::move(mode);
    g_level = std::move(level);
}

const std::string& AnalyticsManager::GameMode() {
    std::string& mode = gMode;
    // The default is written before the provider runs, so it remains when no provider is set or
    // the provider writes nothing. GameLevel works the same way with "0".
    mode = "NONE";
    if (g_mode) Guarded("play_mode", [&] { g_mode(mode); });
    return mode;
}

const std::string& AnalyticsManager::GameLevel() {
    std::string& level = gLevel;
    level = "0";
    if (g_level) Guarded("level", [&] { g_level(level); });
    return level;
}

void AnalyticsManager::LogLevelStartNoParamEvent() {
    Send(AnalyticsEvent::LEVEL_START, {{"level", GameLevel()}, {"play_mode", GameMode()}});
}

void AnalyticsManager::LogLevelStartEvent(const std::string& level) {
    Send(AnalyticsEvent::LEVEL_START, {{"level", level}, {"play_mode", GameMode()}});
}

void AnalyticsManager::LogLevelEndEvent(bool success) {
    // The fields view the mode and level strings directly. That works because the two live in
    // separate buffers, so fetching one does not overwrite the other.
    SendKept(gLevelEndParameters, kLevelEnd,
             {{"level", GameLevel()}, {"play_mode", GameMode()}, {"success", success ? "True" : "False"}});
}

void AnalyticsManager::LogLevelCompleteEvent(const std::string& level) {
    Send(AnalyticsEvent::LEVEL_COMPLETE, {{"level", level}});
}

void AnalyticsManager::LogLevelCompleteNoParamEvent() {
    Send(AnalyticsEvent::LEVEL_COMPLETE, {});
}

void AnalyticsManager::LogLevelFailEvent(const std::string& level, int failCount) {
    Send(AnalyticsEvent::LEVEL_FAIL, {{"level", level}, {"failcount", std::to_string(failCount)}});
}

void AnalyticsManager::LogLevelFailNoParamEvent() {
    Send(AnalyticsEvent::LEVEL_FAIL, {});
}

void AnalyticsManager::LogEarnVirtualCurrencyEvent(const std::string& virtualCurrencyName,
                                                   const std::string& value, const std::string& source) {
    Send(AnalyticsEvent::EARN_VIRTUAL_CURRENCY,
         {{"virtualCurrencyName", virtualCurrencyName}, {"value", value}, {"source", source}});
}

void AnalyticsManager::LogSpendVirtualCurrencyEvent(const std::string& virtualCurrencyName,
                                                    const std::string& value, const std::string& item_name) {
    Send(AnalyticsEvent::SPEND_VIRTUAL_CURRENCY,
         {{"virtualCurrencyName", virtualCurrencyName}, {"value", value}, {"item_name", item_name}});
}

void AnalyticsManager::LogAdsEvent(const std::string& eventName, const std::string& placement,
                                   const std::string& error) {
    if (!placement.empty())
        Send(eventName, {{"placement", placement}, {"error", error}});
    else if (error.empty())
        Send(eventName, {{"placement", placement}});
    else
        Send(eventName, {});
}

void AnalyticsManager::LogEventCheckPoint(const std::string& checkPoint) {
    Send("check_point" + checkPoint, {});
}

void AnalyticsManager::SetUserproperties(const std::string& nameP, const std::string& valP) {
    engine::Log::Info("SetUserproperties:{}-{}", nameP, valP);
    Guarded("user property", [&] {
        if (platform::IAnalytics* analytics = platform::ServiceHub::Analytics())
            analytics->SetUserProperty(nameP, valP);
    });
}

void AnalyticsManager::LogEvent(const std::string& eventName) {
    Send(eventName, {});
}

void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& paramName,
                                const std::string& paramValue) {
    Send(eventName, {{paramName, paramValue}});
}

void AnalyticsManager::LogEvent(const std::string& eventName,
                                const std::vector<platform::Parameter>& parameters) {
    Send(eventName, parameters);
}

void AnalyticsManager::LogAdRevenue(const std::string& adFormat, double value, const std::string& currency) {
    SendKept(gAdRevenueParameters, kAdRevenueSdk,
             {{platform::kParameterValue, value},
              {platform::kParameterCurrency, currency},
              {"ad_format", adFormat},
              {"level", GameLevel()},
              {"play_mode", GameMode()}});
}

void AnalyticsManager::LogAdImpressionMediation(const platform::AdInfo& info, const std::string& placement) {
    SendKept(gMediationImpressionParameters, kAdImpressionMediation,
             {{"ad_platform", "AppLovin"},
              {"ad_source", info.NetworkName},
              {"ad_unit_name", info.AdUnitIdentifier},
              {"ad_format", info.AdFormat},
              {"placement", placement},
              {"value", info.Revenue},
              {"currency", "USD"},
              {"level", GameLevel()},
              {"play_mode", GameMode()}});
}

// One paid impression leads to three records: the detailed impression event, the general ad
// revenue event and the attribution revenue. All three use the same converted amount and currency.
void AnalyticsManager::LogAdImpressionAdmob(const std::string& adFormat, const platform::AdValue& adValue,
                                            const platform::ResponseInfo& responseInfo) {
    // Micros are millionths of a currency unit, so 12500 becomes 0.0125. Dividing as double keeps
    // the fraction that an integer division would lose.
    const double value = static_cast<double>(adValue.ValueMicros) / 1000000.0;
    SendKept(gAdmobImpressionParameters, kAdImpressionAdmob,
             {{"ad_platform", "Admob"},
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
        if (platform::IAttribution* attribution = platform::ServiceHub::Attribution())
            attribution->TrackEvent(token);
    });
}

void AnalyticsManager::LogAdjustRevenueMax(const platform::AdInfo& adInfo) {
    LogAdjustRevenueMax(adInfo, adInfo.Placement);
}

void AnalyticsManager::LogAdjustRevenueMax(const platform::AdInfo& adInfo, const std::string& placement) {
    // The record is reused between calls, so every field sent must be set again here; one left out
    // would carry the previous advert's value.
    platform::AdRevenue& revenue = gMaxRevenue;
    revenue.Source = "applovin_max_sdk";
    revenue.Amount = adInfo.Revenue;
    revenue.Currency = "USD";
    revenue.Network = adInfo.NetworkName;
    revenue.AdUnit = adInfo.AdUnitIdentifier;
    revenue.Placement = placement;
    TrackRevenue(revenue);
}

void AnalyticsManager::LogAdjustRevenueAdmob(double value, const std::string& currency) {
    platform::AdRevenue& revenue = gAdmobRevenue;
    revenue.Source = "admob_sdk";
    revenue.Amount = value;
    revenue.Currency = currency;
    // Source, amount and currency are all this call knows, so the other fields go out empty.
    // Clearing them keeps the record free of old text.
    revenue.Network.clear();
    revenue.AdUnit.clear();
    revenue.Placement.clear();
    TrackRevenue(revenue);
}

void AnalyticsManager::OnEnable() {
    // The component itself is the subscription key, which lets OnDisable remove exactly this
    // handler and keeps the event from calling a disabled component.
    FirebaseManager::OnInitDone.Subscribe(this, [this] { OnInitDone(); });
}
void AnalyticsManager::OnDisable() {
    FirebaseManager::OnInitDone.Unsubscribe(this);
}

namespace {
/// The local calendar date of a Unix time, as days since the epoch of the local calendar.
int64_t LocalDay(int64_t unix) {
    std::time_t t = static_cast<std::time_t>(unix);
    std::tm local{};
    // The day of the year is at most 365, so 400 per year keeps dates of different years apart: 31
    // December 2023 gives 123 * 400 + 364 = 49564 and 1 January 2024 gives 49600. Compare results
    // only for equality; their difference is not a number of days.
    localtime_r(&t, &local);
    // Whole dates, not the day of the month: a return a month later is another day.
    return static_cast<int64_t>(local.tm_year) * 400 + local.tm_yday;
}
}  // namespace

void AnalyticsManager::OnInitDone() {
    const int64_t now = engine::WallClock::UnixSeconds();
    // The previous time must be read before the next line overwrites it. On a first run there is
    // none, so it falls back to now and the day comparison below finds no change.
    const int64_t lastTimePlay = engine::SaveStore::GetLong(Korvo3rdSaveKeys::LastTimePlay, now);
    engine::SaveStore::SetLong(Korvo3rdSaveKeys::LastTimePlay, now);
    const bool hadFirst = engine::SaveStore::HasKey(Korvo3rdSaveKeys::FirstTimePlay);
    const int64_t firstTimePlay = engine::SaveStore::GetLong(Korvo3rdSaveKeys::FirstTimePlay, now);
    // Written once and then left alone, since the retention figure is measured from it on later
    // runs.
    if (!hadFirst) engine::SaveStore::SetLong(Korvo3rdSaveKeys::FirstTimePlay, firstTimePlay);

    int daysPlayed = engine::SaveStore::GetInt(Korvo3rdSaveKeys::DaysPlayed, 1);
    // Several starts on one date count as one day. A start on another date adds one however long
    // the gap was, so playing on Monday and then on Friday gives 2. The default of 1 covers the
    // first day.
    if (LocalDay(lastTimePlay) != LocalDay(now)) {
        daysPlayed += 1;
        engine::SaveStore::SetInt(Korvo3rdSaveKeys::DaysPlayed, daysPlayed);
    }
    int64_t retentType = 0;
    // Counts full 24-hour periods since the first start, not calendar dates: 49 hours later gives
    // 176400 / 86400 = 2, and starting at 23:00 and returning at 01:00 gives 0. On the first date
    // it stays 0.
    if (LocalDay(firstTimePlay) != LocalDay(now)) retentType = (now - firstTimePlay) / 86400;
    // The saved value starts at 0, so a new player is reported as level 1.
    const int level = engine::SaveStore::GetInt(Korvo3rdSaveKeys::HighLevel, 0) + 1;

    SetUserproperties("level", std::to_string(level));
    SetUserproperties("retent_type", std::to_string(retentType));
    SetUserproperties("days_played", std::to_string(daysPlayed));
}
