// Starting a platform activity such as the Wi-Fi settings screen. On the desktop the request
// is recorded in the log and the device record.
#pragma once

#include <string>

namespace platform {

inline constexpr const char* kWifiSettingsAction = "android.settings.WIFI_SETTINGS";

class WifiSettings {
public:
    static void StartActivity(const std::string& action = kWifiSettingsAction);
};

}  // namespace platform
