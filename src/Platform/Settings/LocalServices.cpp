// Installs the local implementation of each service that the desktop has.
#include "Platform/Analytics/LocalAnalytics.h"
#include "Platform/Attribution/LocalAttribution.h"
#include "Platform/RemoteConfig/LocalRemoteConfig.h"
#include "Platform/Settings/ServiceHub.h"
#include "Platform/Settings/ServiceSettings.h"

namespace platform {

void ServiceHub::InstallLocal(const ServiceSettings& settings, const std::filesystem::path& dataDir) {
    SetAnalytics(std::make_unique<LocalAnalytics>(settings.Analytics, dataDir));
    SetAttribution(std::make_unique<LocalAttribution>(settings.Attribution, dataDir));
    SetRemoteConfig(std::make_unique<LocalRemoteConfig>(settings.RemoteConfig, dataDir));
}

}  // namespace platform
