// The device's local notifications, as the game uses them: one channel, the permission
// request, reminders scheduled at a delay from now, and the intent data of the reminder that
// opened the app.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "MyLib/Util/Singleton.h"
#include "Platform/Notifications/INotifications.h"

class NotificationHelper : public Singleton<NotificationHelper> {
public:
    static constexpr const char* channelID = "channel_id";

    /// Registers the channel (once a run), cancels what is pending when asked, then asks
    /// for the permission.
    void Initialize(bool cancelPendingNotifications);
    /// Schedules one notification due `timeDelayFromNow` from now; false when it was not.
    bool SendNotification(const std::string& title, const std::string& text,
                          std::chrono::seconds timeDelayFromNow, const std::string& smallIcon = {},
                          const std::string& largeIcon = {}, const std::string& customData = {},
                          std::optional<std::chrono::seconds> repeatInterval = std::nullopt);
    /// The intent data of the notification that opened the app, if one did.
    std::optional<std::string> AppWasOpenFromNotification() const;
    /// Asks for the permission and reports the final answer to onComplete.
    void RequestPermision(std::function<void(platform::PermissionStatus)> onComplete);
    bool IsPermissionGranted() const;
    bool IsInitialized() const { return initialized; }

private:
    engine::Routine IE_RequestPermission(std::function<void(platform::PermissionStatus)> onComplete);

    bool initialized = false;
};
