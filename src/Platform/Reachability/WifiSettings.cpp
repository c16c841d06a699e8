/*
 * Writes the requested action to the log and the device record, and starts no activity.
 */
#include "Platform/Reachability/WifiSettings.h"

#include "Engine/Core/Log.h"
#include "Platform/Settings/ServiceHub.h"

namespace platform {

void WifiSettings::StartActivity(const std::string& action) {
    engine::Log::Info("Start activity {}", action);
    ServiceHub::Record("activity", {{"action", action}});
}

}  // namespace platform
