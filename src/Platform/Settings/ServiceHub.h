// Where the game's service layer finds the SDKs: one slot per service, empty until a
// service is installed (the local implementations at boot, scripted doubles in tests).
// An empty slot means "that service has not started"; callers must keep working.
// Also owns the data folder and the device record (review, notifications, Wi-Fi, toasts,
// haptics), a JSON-lines file in that folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>
#include <variant>

#include "Platform/Ads/IBackfillAds.h"
#include "Platform/Ads/IMediationAds.h"
#include "Platform/Analytics/IAnalytics.h"
#include "Platform/Attribution/IAttribution.h"
#include "Platform/Notifications/INotifications.h"
#include "Platform/RemoteConfig/IRemoteConfig.h"
#include "Platform/Review/IStoreReview.h"

namespace platform {

struct ServiceSettings;

class ServiceHub {
public:
    static IMediationAds* Mediation();
    static IBackfillAds* Backfill();
    static IConsent* Consent();
    static IAnalytics* Analytics();
    static IRemoteConfig* RemoteConfig();
    static IAttribution* Attribution();
    static IStoreReview* StoreReview();
    static INotifications* Notifications();

    static void SetMediation(std::unique_ptr<IMediationAds> sdk);
    static void SetBackfill(std::unique_ptr<IBackfillAds> sdk);
    static void SetConsent(std::unique_ptr<IConsent> sdk);
    static void SetAnalytics(std::unique_ptr<IAnalytics> sdk);
    static void SetRemoteConfig(std::unique_ptr<IRemoteConfig> sdk);
    static void SetAttribution(std::unique_ptr<IAttribution> sdk);
    static void SetStoreReview(std::unique_ptr<IStoreReview> sdk);
    static void SetNotifications(std::unique_ptr<INotifications> sdk);

    /// Installs the local implementation of every service, configured by the settings.
    static void InstallLocal(const ServiceSettings& settings, const std::filesystem::path& dataDir);
    /// Empties every slot (tests, shutdown).
    static void Reset();

    static void SetDataDir(const std::filesystem::path& dataDir, const std::string& deviceFile = "device.jsonl");
    static const std::filesystem::path& DataDir();
    /// Appends {"kind", "time", ...fields} to the device record.
    static void Record(const std::string& kind, nlohmann::json fields);
    /// One text, number or whole number of a device record.
    struct Field {
        std::string_view Key;
        std::variant<std::string_view, double, int64_t> Value;
    };
    /// Record() for a few texts and numbers, written without allocating (for what is
    /// recorded often: haptics in play, the notifications scheduled at start).
    static void RecordFields(std::string_view kind, std::initializer_list<Field> fields);
    static std::filesystem::path DeviceFilePath();
};

}  // namespace platform
