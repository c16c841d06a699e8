// The attribution service's settings (app token, environment, event tokens) and the
// organic-user flag, saved, default true. Organic users get layouts without native adverts.
#pragma once

#include "MyLib/Util/Singleton.h"
#include "Platform/Attribution/IAttribution.h"

#include <map>
#include <optional>
#include <string>

class AdjustManager : public Singleton<AdjustManager> {
public:
    static bool IsUserOrganic();
    static void SetIsUserOrganic(bool value);
    static bool IsCheckedUserOrganic();
    static void SetIsCheckedUserOrganic(bool value);

    /// Editor fields: the app token, environment and event tokens by setting name.
    void SetSettings(std::string appToken, std::string environment, std::map<std::string, std::string> tokens);
    /// The token of a setting such as "adjIntersCallShow"; empty when not configured.
    static std::string Token(const std::string& settingName);

    /// The event tokens by what they count (each the setting of the same meaning).
    static std::string AD_INTER_DISPLAYED_3() { return Token("adjAdInterDisplayed3"); }
    static std::string AD_INTER_DISPLAYED_5() { return Token("adjAdInterDisplayed5"); }
    static std::string AD_INTER_DISPLAYED_6() { return Token("adjAdInterDisplayed6"); }
    static std::string AD_INTER_DISPLAYED_8() { return Token("adjAdInterDisplayed8"); }
    static std::string AD_INTER_DISPLAYED_9() { return Token("adjAdInterDisplayed9"); }
    static std::string INTER_CALL_LOAD() { return Token("adjInterCallLoad"); }
    static std::string INTER_LOAD_SUCCESS() { return Token("adjInterLoadSuccess"); }
    static std::string INTER_LOAD_FAIL() { return Token("adjIntersLoadFail"); }
    static std::string INTER_CALL_SHOW() { return Token("adjIntersCallShow"); }
    static std::string INTER_PASSED_CAPPING_TIME() { return Token("adjIntersPassedCappingTime"); }
    static std::string INTER_NOT_PASSED_CAPPING_TIME() { return Token("adjIntersNotPassedCappingTime"); }
    static std::string INTER_AVAILABLE() { return Token("adjIntersAvailable"); }
    static std::string INTER_NOT_AVAILABLE() { return Token("adjIntersNotAvailable"); }
    static std::string INTER_DISPLAYED() { return Token("adjIntersDisplayed"); }
    static std::string INTER_SHOW_FAIL() { return Token("adjInterShowFail"); }
    static std::string REWARD_CALL_LOAD() { return Token("adjRewardCallLoad"); }
    static std::string REWARD_LOAD_SUCCESS() { return Token("adjRewardLoadSuccess"); }
    static std::string REWARD_LOAD_FAIL() { return Token("adjRewardLoadFail"); }
    static std::string REWARD_CALL_SHOW() { return Token("adjRewardCallShow"); }
    static std::string REWARD_AVAILABLE() { return Token("adjRewardAvailable"); }
    static std::string REWARD_NOT_AVAILABLE() { return Token("adjRewardNotAvailable"); }
    static std::string REWARD_DISPLAYED() { return Token("adjRewardDisplayed"); }
    static std::string REWARD_SHOW_FAIL() { return Token("adjRewardShowFail"); }
    static std::string REWARD_COMPLETED() { return Token("adjRewardCompleted"); }

    /// Starts the attribution service.
    void AttribuitionData();
    void AttributionChangedCallback(const platform::Attribution& attribution);
    void DeferredDeeplinkCallback(const std::optional<std::string>& url);
    /// The stricter form of the organic check, run at most once per run: a user whose
    /// attribution arrives is non-organic unless the network is the service's test network.
    void OnAttributionChange(const std::optional<platform::Attribution>& attribution);

protected:
    void Start() override { AttribuitionData(); }

private:
    std::string _adjustAppToken;
    std::string _environment = "sandbox";
    std::map<std::string, std::string> _tokens;
    bool _isInit = false;
};
