// Local notifications: a channel, scheduled notifications, cancel, and the intent data of
// the notification that opened the app.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    int32_t Importance = 3;
};

struct LocalNotification {
    std::string Title;
    std::string Text;
    int64_t FireTimeUnixSeconds = 0;
    std::string SmallIcon;
    std::string LargeIcon;
    std::string IntentData;
    int64_t RepeatIntervalSeconds = 0;  // 0: once
};

enum class PermissionStatus : int32_t { NotRequested = 0, RequestPending = 1, Allowed = 2, Denied = 3 };
const char* ToString(PermissionStatus status);

class INotifications {
public:
    virtual ~INotifications() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Returns the notification's id; -1 when the channel is unknown.
    virtual int32_t Send(const LocalNotification& notification, const std::string& channelId) = 0;
    virtual void CancelAll() = 0;
    /// The intent data of the notification that opened the app, if it was opened by one.
    virtual std::optional<std::string> GetLastIntentData() const = 0;
    virtual void RequestPermission() = 0;
    virtual PermissionStatus GetPermissionStatus() const = 0;
};

}  // namespace platform
