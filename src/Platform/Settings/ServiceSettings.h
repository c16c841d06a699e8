// Settings of the local services: fill rates, delays, revenue values, unit ids, tokens and
// the app id. The shipped defaults (assets/services.json) are read first; a services.json in
// the data folder then overrides any field it gives. Every field that is missing from the
// shipped file, malformed or of the wrong type is logged with its path, and the default stays.
#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

/// How one advert format of a local network behaves.
struct AdFormatSettings {
    float LoadDelaySeconds = 2.0f;
    double FillRate = 1.0;     // 0..1: chance that a load fills
    double Revenue = 0.01;     // US dollars per impression
    float ShowSeconds = 5.0f;  // how long a shown full-screen advert stays up
    std::string Network = "LocalNetwork";
};

struct MediationSettings {
    float InitDelaySeconds = 1.0f;
    std::string BannerAdUnitId;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    /// Formats started: Banner 1, Inters 2, Rewarded 4, Mrec 8.
    int TypeAds = 15;
    bool ShowBannerOnLoad = false;
    /// The fallbacks when the mediation interstitial or rewarded advert is not ready.
    bool UseIntersBackFill = true;
    bool UseRewardBackFill = true;
    bool ShowMRecWhenIntersFailed = true;
    float FakeInterstitialCloseDelaySeconds = 5.0f;
    AdFormatSettings Interstitial;
    AdFormatSettings Rewarded;
    AdFormatSettings Banner;
    AdFormatSettings MRec;
};

struct BackfillSettings {
    float InitDelaySeconds = 1.0f;
    std::string TestDeviceId;
    /// The dormant rewarded advert's unit (the network's published test unit).
    std::string RewardedAdUnitId;
    AdFormatSettings Interstitial;
    AdFormatSettings InterstitialImage;
    AdFormatSettings Rewarded;
    AdFormatSettings AppOpen;
    AdFormatSettings Banner;
    AdFormatSettings Native;
};

struct ConsentSettings {
    /// The consent form is asked for on a first start (as in a region that requires it).
    bool FormRequired = false;
    float DelaySeconds = 0.5f;
};

struct AnalyticsSettings {
    std::string EventsFile = "analytics.jsonl";
    int ChecksUntilReady = 1;  // dependency checks that fail before one succeeds
    float CheckDelaySeconds = 0.2f;
};

struct RemoteConfigSettings {
    /// A JSON file (relative to the data folder) or an http:// or https:// URL; empty: no server values.
    std::string Source = "remote_config.json";
    float TimeoutSeconds = 5.0f;
};

struct AttributionSettings {
    std::string AppToken;
    std::string Environment = "sandbox";
    std::string EventsFile = "attribution.jsonl";
    std::string TrackerName = "Organic";
    std::string Network = "Organic";
    std::string DeferredDeeplink;  // empty: none
    std::string AdvertisingId;
    float AnswerDelaySeconds = 2.0f;
    /// Attribution event tokens by setting name (adjIntersCallShow, ...).
    std::map<std::string, std::string> Tokens;
};

struct ServiceSettings {
    std::string AppId;
    std::string DeviceFile = "device.jsonl";
    MediationSettings Mediation;
    BackfillSettings Backfill;
    ConsentSettings Consent;
    AnalyticsSettings Analytics;
    RemoteConfigSettings RemoteConfig;
    AttributionSettings Attribution;
    float ReviewDelaySeconds = 0.5f;
    /// The desktop store's review flow fails at this step: "none", "request" or "launch".
    std::string ReviewFails = "none";
    /// The desktop's answer to the notification permission request.
    bool NotificationPermissionDenied = false;
    /// The remote-variable table with its shipped defaults, as written in the file.
    nlohmann::json RemoteVariables = nlohmann::json::array();

    /// Shipped defaults from `shipped`, then the overrides of `dataFile` (either may be absent).
    static ServiceSettings Load(const std::filesystem::path& shipped, const std::filesystem::path& dataFile);
    /// Applies the fields of one JSON document; `source` names it in the log.
    void Apply(const nlohmann::json& document, const std::string& source);
};

}  // namespace platform
