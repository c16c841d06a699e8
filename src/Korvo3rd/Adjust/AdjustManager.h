// The attribution service's settings (app token, environment, event tokens) and the
// organic-user flag, saved, default true. Organic users get layouts without native adverts.
#pragma once

#include "MyLib/Util/Singleton.h"
#include "Platform/Attribution/IAttribution.h"

#include <map>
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

    /// Starts the attribution service.
    void AttribuitionData();
    void AttributionChangedCallback(const platform::Attribution& attribution);
    void DeferredDeeplinkCallback(const std::optional<std::string>& url);

protected:
    void Start() override { AttribuitionData(); }

private:
    std::string _adjustAppToken;
    std::string _environment = "sandbox";
    std::map<std::string, std::string> _tokens;
};
