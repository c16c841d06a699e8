/*
 * Keeps the channel table, hands out notification ids and writes each step to the device record
 * through ServiceHub; nothing here displays a notification. A channel must be registered before
 * Send accepts it. A permission request moves the shared status to RequestPending, and a callback
 * passed to Deliver later sets it to Allowed or Denied.
 */
#include "Platform/Notifications/LocalNotifications.h"

#include "Engine/Core/Log.h"
#include "Platform/Settings/Deliver.h"
#include "Platform/Settings/ServiceHub.h"

namespace platform {

LocalNotifications::LocalNotifications(bool denyPermission) : _denyPermission(denyPermission) {}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    // Registering an id again replaces the stored channel and is recorded again.
    _channels[channel.Id] = channel;
    ServiceHub::Record("notification_channel", {{"id", channel.Id},
                                                {"name", channel.Name},
                                                {"description", channel.Description},
                                                {"importance", channel.Importance}});
}

int32_t LocalNotifications::Send(const LocalNotification& notification, const std::string& channelId) {
    // Checked before an id is taken, so a refused notification uses no number and is not counted.
    // Ids start at 1, so -1 cannot be mistaken for one.
    if (!_channels.count(channelId)) {
        engine::Log::Error("Notification \"{}\" not scheduled: unknown channel \"{}\"", notification.Title,
                           channelId);
        return -1;
    }
    const int32_t id = _nextId++;
    ++_pending;
    // A start schedules dozens of these; written without building a JSON document each.
    ServiceHub::RecordFields("notification_scheduled",
                             {{"id", int64_t{id}},
                              {"channel", channelId},
                              {"title", notification.Title},
                              {"text", notification.Text},
                              {"fire_time", notification.FireTimeUnixSeconds},
                              {"small_icon", notification.SmallIcon},
                              {"large_icon", notification.LargeIcon},
                              {"intent_data", notification.IntentData},
                              {"repeat_seconds", notification.RepeatIntervalSeconds}});
    return id;
}

void LocalNotifications::CancelAll() {
    // The count is recorded before it is cleared. Ids run on: after three sends and a cancel the
    // record says 3 and the next id is 4.
    ServiceHub::Record("notifications_cancelled", {{"count", _pending}});
    _pending = 0;
}

void LocalNotifications::RequestPermission() {
    if (*_permission == PermissionStatus::Allowed || *_permission == PermissionStatus::Denied) return;
    *_permission = PermissionStatus::RequestPending;
    ServiceHub::Record("notification_permission", {{"status", ToString(*_permission)}});
    // The callback holds only a weak pointer: if this object is gone by then, lock() fails and
    // nothing is written or recorded.
    std::weak_ptr<PermissionStatus> permission = _permission;
    // Fixed at the time of the request, so a later SetDenyPermission affects only later requests.
    const PermissionStatus answer = _denyPermission ? PermissionStatus::Denied : PermissionStatus::Allowed;
    Deliver(0.0f, [permission, answer] {
        if (auto p = permission.lock()) {
            *p = answer;
            ServiceHub::Record("notification_permission", {{"status", ToString(*p)}});
        }
    });
}

void LocalNotifications::OpenFromNotification(std::string intentData) {
    // Recorded before the move below, which gives the string's contents away.
    ServiceHub::Record("notification_opened", {{"intent_data", intentData}});
    _openedWith = std::move(intentData);
}

}  // namespace platform
