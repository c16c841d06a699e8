// Local notifications on the desktop: channels, scheduled notifications and cancellations go
// to the device record; the permission is granted on the next frame. The app counts as
// opened from a notification when the launcher (or the automation console) says so.
#pragma once

#include <map>
#include <memory>

#include "Platform/Notifications/INotifications.h"

namespace platform {

class LocalNotifications : public INotifications {
public:
    explicit LocalNotifications(bool denyPermission = false);
    /// The player's answer to the next permission request.
    void SetDenyPermission(bool deny) { _denyPermission = deny; }
    void RegisterChannel(const NotificationChannel& channel) override;
    int32_t Send(const LocalNotification& notification, const std::string& channelId) override;
    void CancelAll() override;
    std::optional<std::string> GetLastIntentData() const override { return _openedWith; }
    void RequestPermission() override;
    PermissionStatus GetPermissionStatus() const override { return *_permission; }

    /// The app was (re)opened by tapping a notification carrying this intent data.
    void OpenFromNotification(std::string intentData);
    size_t PendingCount() const { return _pending; }

private:
    std::map<std::string, NotificationChannel> _channels;
    std::optional<std::string> _openedWith;
    std::shared_ptr<PermissionStatus> _permission =
        std::make_shared<PermissionStatus>(PermissionStatus::NotRequested);
    bool _denyPermission = false;
    int32_t _nextId = 1;
    size_t _pending = 0;
};

}  // namespace platform
