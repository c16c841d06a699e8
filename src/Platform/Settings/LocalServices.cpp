// Installs the local implementation of each service that the desktop has.
#include "Engine/Core/Log.h"
#include "Platform/Ads/LocalBackfillAds.h"
#include "Platform/Ads/LocalConsent.h"
#include "Platform/Ads/LocalMediationAds.h"
#include "Platform/Analytics/LocalAnalytics.h"
#include "Platform/Attribution/LocalAttribution.h"
#include "Platform/Notifications/LocalNotifications.h"
#include "Platform/RemoteConfig/LocalRemoteConfig.h"
#include "Platform/Review/LocalStoreReview.h"
#include "Platform/Settings/ServiceHub.h"
#include "Platform/Settings/ServiceSettings.h"

namespace platform {

// Each Set call moves a new object into its hub slot and destroys the one it replaces, so a
// pointer taken earlier from a getter must not be used after this runs. Only analytics,
// attribution and remote config receive dataDir. The hub's own data folder and device record are
// not touched here; SetDataDir sets those.
void ServiceHub::InstallLocal(const ServiceSettings& settings, const std::filesystem::path& dataDir) {
    SetAnalytics(std::make_unique<LocalAnalytics>(settings.Analytics, dataDir));
    SetAttribution(std::make_unique<LocalAttribution>(settings.Attribution, dataDir));
    SetRemoteConfig(std::make_unique<LocalRemoteConfig>(settings.RemoteConfig, dataDir));
    SetMediation(std::make_unique<LocalMediationAds>(settings.Mediation));
    SetBackfill(std::make_unique<LocalBackfillAds>(settings.Backfill));
    SetConsent(std::make_unique<LocalConsent>(settings.Consent));
    // An empty result means the text was not recognised. It is logged, and value_or below turns it
    // into ReviewFailure::None, so a misspelt setting still leaves a store review service
    // installed.
    std::optional<ReviewFailure> failure = ParseReviewFailure(settings.ReviewFails);
    if (!failure) {
        engine::Log::Error("Service settings: reviewFails \"{}\" is none of none, request, launch; the review flow works",
                           settings.ReviewFails);
    }
    SetStoreReview(std::make_unique<LocalStoreReview>(settings.ReviewDelaySeconds, failure.value_or(ReviewFailure::None)));
    SetNotifications(std::make_unique<LocalNotifications>(settings.NotificationPermissionDenied));
}

}  // namespace platform
