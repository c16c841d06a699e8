// The one logger every part of the game calls. Each call shapes the event and hands it to
// the analytics service (and event tokens and ad revenue to the attribution service); a
// failing or missing service is logged and never reaches the caller.
//
// The operations are static, so they work with or without the services object:
//   AnalyticsManager::LogLevelStartNoParamEvent();
//   AnalyticsManager::LogLevelEndEvent(true);
//   AnalyticsManager::LogEvent("click_game_Tug_of_war");
// The game registers where the mode and level come from once at start-up:
//   AnalyticsManager::SetGameInfoProvider([](std::string& out) { out = ...mode...; },
//                                         [](std::string& out) { out = ...level...; });
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "MyLib/Util/Singleton.h"
#include "Platform/Ads/AdTypes.h"
#include "Platform/Analytics/IAnalytics.h"

/// Names of the standard level and currency events.
struct AnalyticsEvent {
    static inline const std::string LEVEL_START = "level_start";
    static inline const std::string LEVEL_COMPLETE = "level_complete";
    static inline const std::string LEVEL_FAIL = "level_fail";
    static inline const std::string EARN_VIRTUAL_CURRENCY = "earn_virtual_currency";
    static inline const std::string SPEND_VIRTUAL_CURRENCY = "spend_virtual_currency";
};

class AnalyticsManager : public Singleton<AnalyticsManager> {
public:
    /// Where "play_mode" and "level" come from; before this, "NONE" and "0".
    /// Each provider writes its value into the string it is given (kept between events, so
    /// that an event in play does not allocate).
    static void SetGameInfoProvider(std::function<void(std::string&)> mode,
                                    std::function<void(std::string&)> level);
    /// The current mode and level; valid until the next call.
    static const std::string& GameMode();
    static const std::string& GameLevel();

    static void LogLevelStartNoParamEvent();
    static void LogLevelStartEvent(const std::string& level);
    /// "level_end" with "success" = "True" / "False".
    static void LogLevelEndEvent(bool success);
    static void LogLevelCompleteEvent(const std::string& level);
    static void LogLevelCompleteNoParamEvent();
    static void LogLevelFailEvent(const std::string& level, int failCount);
    static void LogLevelFailNoParamEvent();
    static void LogEarnVirtualCurrencyEvent(const std::string& virtualCurrencyName, const std::string& value,
                                            const std::string& source);
    static void LogSpendVirtualCurrencyEvent(const std::string& virtualCurrencyName, const std::string& value,
                                             const std::string& item_name);
    /// "placement" (and "error") when placement is set; only "placement" when both are empty.
    static void LogAdsEvent(const std::string& eventName, const std::string& placement = {},
                            const std::string& error = {});
    static void LogEventCheckPoint(const std::string& checkPoint);
    static void SetUserproperties(const std::string& nameP, const std::string& valP);
    static void LogEvent(const std::string& eventName);
    static void LogEvent(const std::string& eventName, const std::string& paramName,
                         const std::string& paramValue);
    static void LogEvent(const std::string& eventName, const std::vector<platform::Parameter>& parameters);
    /// Mediation revenue is in US dollars; the backfill network's in its advert's currency.
    static void LogAdRevenue(const std::string& adFormat, double value, const std::string& currency = "USD");
    static void LogAdImpressionAdmob(const std::string& adFormat, const platform::AdValue& adValue,
                                     const platform::ResponseInfo& responseInfo);
    static void LogAdjustEvent(const std::string& token);
    static void LogAdjustRevenueMax(const platform::AdInfo& adInfo);
    /// The same with another placement than the advert's own.
    static void LogAdjustRevenueMax(const platform::AdInfo& adInfo, const std::string& placement);
    /// "ad_impression_mediation": a mediation advert's revenue, with the placement it was shown for.
    static void LogAdImpressionMediation(const platform::AdInfo& info, const std::string& placement);
    static void LogAdjustRevenueAdmob(double value, const std::string& currency = "USD");

    /// Computes and sends "level", "retent_type", "days_played" (handler of OnInitDone).
    void OnInitDone();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
