#include "Platform/Settings/ServiceHub.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/GameObject.h"  // Runtime.h needs the complete type
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Platform/Settings/JsonLinesFile.h"
#include "Engine/Core/WallClock.h"

#include <chrono>

namespace platform {
namespace {

struct Slots {
    std::unique_ptr<IMediationAds> Mediation;
    std::unique_ptr<IBackfillAds> Backfill;
    std::unique_ptr<IConsent> Consent;
    std::unique_ptr<IAnalytics> Analytics;
    std::unique_ptr<IRemoteConfig> RemoteConfig;
    std::unique_ptr<IAttribution> Attribution;
    std::unique_ptr<IStoreReview> StoreReview;
    std::unique_ptr<INotifications> Notifications;
    std::filesystem::path DataDir;
    JsonLinesFile Device;
};

Slots& S() {
    static Slots slots;
    return slots;
}

}  // namespace

IMediationAds* ServiceHub::Mediation() { return S().Mediation.get(); }
IBackfillAds* ServiceHub::Backfill() { return S().Backfill.get(); }
IConsent* ServiceHub::Consent() { return S().Consent.get(); }
IAnalytics* ServiceHub::Analytics() { return S().Analytics.get(); }
IRemoteConfig* ServiceHub::RemoteConfig() { return S().RemoteConfig.get(); }
IAttribution* ServiceHub::Attribution() { return S().Attribution.get(); }
IStoreReview* ServiceHub::StoreReview() { return S().StoreReview.get(); }
INotifications* ServiceHub::Notifications() { return S().Notifications.get(); }

void ServiceHub::SetMediation(std::unique_ptr<IMediationAds> sdk) { S().Mediation = std::move(sdk); }
void ServiceHub::SetBackfill(std::unique_ptr<IBackfillAds> sdk) { S().Backfill = std::move(sdk); }
void ServiceHub::SetConsent(std::unique_ptr<IConsent> sdk) { S().Consent = std::move(sdk); }
void ServiceHub::SetAnalytics(std::unique_ptr<IAnalytics> sdk) { S().Analytics = std::move(sdk); }
void ServiceHub::SetRemoteConfig(std::unique_ptr<IRemoteConfig> sdk) { S().RemoteConfig = std::move(sdk); }
void ServiceHub::SetAttribution(std::unique_ptr<IAttribution> sdk) { S().Attribution = std::move(sdk); }
void ServiceHub::SetStoreReview(std::unique_ptr<IStoreReview> sdk) { S().StoreReview = std::move(sdk); }
void ServiceHub::SetNotifications(std::unique_ptr<INotifications> sdk) { S().Notifications = std::move(sdk); }

void ServiceHub::Reset() {
    Slots& s = S();
    s.Mediation.reset();
    s.Backfill.reset();
    s.Consent.reset();
    s.Analytics.reset();
    s.RemoteConfig.reset();
    s.Attribution.reset();
    s.StoreReview.reset();
    s.Notifications.reset();
}

void ServiceHub::SetDataDir(const std::filesystem::path& dataDir, const std::string& deviceFile) {
    S().DataDir = dataDir;
    S().Device.SetPath(dataDir.empty() ? std::filesystem::path{} : dataDir / deviceFile);
}

const std::filesystem::path& ServiceHub::DataDir() { return S().DataDir; }

std::filesystem::path ServiceHub::DeviceFilePath() { return S().Device.Path(); }

void ServiceHub::Record(const std::string& kind, nlohmann::json fields) {
    if (!fields.is_object()) fields = nlohmann::json::object();
    fields["kind"] = kind;
    fields["time"] = engine::Runtime::Exists() ? engine::Time::UnscaledTime() : 0.0;
    fields["unix_time"] = engine::WallClock::UnixSeconds();
    S().Device.Append(fields);
}

}  // namespace platform
