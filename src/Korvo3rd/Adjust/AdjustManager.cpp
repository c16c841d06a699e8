/*
 * Keeps the organic-user answer in the save store and starts the attribution service whose reports
 * can change it. Start runs AttribuitionData, which copies the token and environment, so
 * SetSettings has to come before it. AttributionChangedCallback and OnAttributionChange share the
 * saved "checked" flag: whichever gets data first sets it, and after that neither changes the
 * organic answer. A deferred deep link changes the answer without consulting that flag.
 */
#include "Korvo3rd/Adjust/AdjustManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Save/SaveStore.h"
#include "Korvo3rd/Korvo3rdSaveKeys.h"
#include "Platform/Settings/ServiceHub.h"

bool AdjustManager::IsUserOrganic() { return engine::SaveStore::GetBool(Korvo3rdSaveKeys::AdjustIsUserOrganic, true); }
void AdjustManager::SetIsUserOrganic(bool value) { engine::SaveStore::SetBool(Korvo3rdSaveKeys::AdjustIsUserOrganic, value); }
// Defaults to false, so the first attribution report on a fresh save is the one that gets judged.
bool AdjustManager::IsCheckedUserOrganic() {
    return engine::SaveStore::GetBool(Korvo3rdSaveKeys::AdjustIsCheckedUserOrganic, false);
}
void AdjustManager::SetIsCheckedUserOrganic(bool value) {
    engine::SaveStore::SetBool(Korvo3rdSaveKeys::AdjustIsCheckedUserOrganic, value);
}

// Replaces the whole token map instead of merging. Token sees the new map at once, but the app
// token and environment are read only when AttribuitionData builds its configuration.
void AdjustManager::SetSettings(std::string appToken, std::string environment,
                                std::map<std::string, std::string> tokens) {
    _adjustAppToken = std::move(appToken);
    _environment = std::move(environment);
    _tokens = std::move(tokens);
}

// An absent manager and an unknown name both give an empty string. find is used because operator[]
// would add an entry for each miss.
std::string AdjustManager::Token(const std::string& settingName) {
    AdjustManager* self = Instance();
    if (!self) return {};
    auto it = self->_tokens.find(settingName);
    return it == self->_tokens.end() ? std::string{} : it->second;
}

void AdjustManager::AttribuitionData() {
    platform::IAttribution* attribution = platform::ServiceHub::Attribution();
    engine::Log::Info("testAdjust");
    if (!attribution) {
        engine::Log::Warning("Attribution service not started");
        return;
    }
    // The handlers can outlive this manager, so they hold a Ref and test it before each call
    // instead of capturing a bare `this`.
    engine::Ref<AdjustManager> self(this);
    platform::AttributionConfig config;
    config.AppToken = _adjustAppToken;
    config.Environment = _environment;
    config.VerboseLog = true;
    config.AttributionChanged = [self](const platform::Attribution& a) {
        if (self) self->AttributionChangedCallback(a);
    };
    config.DeferredDeeplink = [self](std::optional<std::string> url) {
        if (self) self->DeferredDeeplinkCallback(url);
    };
    attribution->Start(std::move(config));
    // Logs the member, because `config` has just been moved from.
    engine::Log::Info("{}", _environment);
}

void AdjustManager::AttributionChangedCallback(const platform::Attribution& attribution) {
    engine::Log::Info("Attribution changed!");
    if (!IsCheckedUserOrganic()) {
        // Saved before the tracker is examined, so later reports, in this run or a later one, only
        // reach the log lines at the end.
        SetIsCheckedUserOrganic(true);
        const auto& tracker = attribution.TrackerName;
        if (!tracker) {
            engine::Log::Info("User is organic or TrackerName is null.");
            SetIsUserOrganic(true);
        } else if (*tracker == "Organic" || *tracker == "No User Consent") {
            engine::Log::Info("Tracker name: {}", *tracker);
            SetIsUserOrganic(true);
        }
        // Comes after the tracker test, so the test network counts as organic whatever the tracker
        // name was.
        if (attribution.Network && *attribution.Network == "adjust_sdk_test") SetIsUserOrganic(true);
    }
    engine::Log::Info("TrackerName{}", attribution.TrackerName.value_or(""));
    engine::Log::Info("IsUserOrganic{}", IsUserOrganic() ? "True" : "False");
}

void AdjustManager::DeferredDeeplinkCallback(const std::optional<std::string>& url) {
    engine::Log::Info("Deferred deeplink reported!");
    // Set before the URL is examined, so a report with a null URL has the same effect as one with
    // a link.
    SetIsUserOrganic(false);
    if (url) engine::Log::Info("Deeplink URL: {}", *url);
    else engine::Log::Info("Deeplink URL is null!");
}

void AdjustManager::OnAttributionChange(const std::optional<platform::Attribution>& attribution) {
    if (_isInit) return;
    if (!attribution) {
        engine::Log::Warning("No attribution data found.");
        return;
    }
    // Set only once data is present: a call without data does not use up the single run, and a
    // later call can still do the work.
    _isInit = true;
    engine::Log::Info("Attribution Data: {}", attribution->ToString());
    if (!IsCheckedUserOrganic()) {
        SetIsCheckedUserOrganic(true);
        // Non-organic is the starting answer. Network "adjust_sdk_test" turns it back to true;
        // another network, or none, leaves it false.
        SetIsUserOrganic(false);
        if (attribution->Network && *attribution->Network == "adjust_sdk_test") SetIsUserOrganic(true);
    }
    engine::Log::Info("IsUserOrganic{}", IsUserOrganic() ? "True" : "False");
}
