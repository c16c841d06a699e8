/*
 * Wraps the platform's notification service, which is looked up afresh in each call because it may
 * be absent. Initialize registers the channel that SendNotification posts to, so it belongs first.
 * The permission answer arrives over later frames through a coroutine, and Initialize does not
 * wait for it.
 */
#include "Korvo3rd/Notifications/NotificationHelper.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/WallClock.h"
#include "Platform/Settings/ServiceHub.h"

void NotificationHelper::Initialize(bool cancelPendingNotifications) {
    platform::INotifications* device = platform::ServiceHub::Notifications();
    if (!device) {
        engine::Log::Warning("Local notifications not available");
        return;
    }
    // The flag is set only once a service exists, so a call made without one leaves registration
    // to a later call.
    if (!initialized) {
        initialized = true;
        device->RegisterChannel({channelID, "Default Channel", "Generic notifications", 4});
    }
    // Runs on each call that asks for it, not just the first, and drops reminders scheduled before
    // this point.
    if (cancelPendingNotifications) device->CancelAll();
    RequestPermision({});
}

bool NotificationHelper::SendNotification(const std::string& title, const std::string& text,
                                          std::chrono::seconds timeDelayFromNow, const std::string& smallIcon,
                                          const std::string& largeIcon, const std::string& customData,
                                          std::optional<std::chrono::seconds> repeatInterval) {
    platform::INotifications* device = platform::ServiceHub::Notifications();
    if (!device) return false;
    platform::LocalNotification notification;
    notification.Title = title;
    notification.Text = text;
    // The delay becomes an absolute time: at Unix second 1000, a delay of 3600 gives 4600.
    notification.FireTimeUnixSeconds = engine::WallClock::UnixSeconds() + timeDelayFromNow.count();
    // Icons come as a pair, and only with the small one.
    if (!smallIcon.empty()) {
        notification.SmallIcon = smallIcon;
        notification.LargeIcon = largeIcon;
    }
    notification.IntentData = customData;
    if (repeatInterval) notification.RepeatIntervalSeconds = repeatInterval->count();
    // A negative result from the service means the notification was not accepted.
    return device->Send(notification, channelID) >= 0;
}

std::optional<std::string> NotificationHelper::AppWasOpenFromNotification() const {
    platform::INotifications* device = platform::ServiceHub::Notifications();
    return device ? device->GetLastIntentData() : std::nullopt;
}

void NotificationHelper::RequestPermision(std::function<void(platform::PermissionStatus)> onComplete) {
    StartCoroutine(IE_RequestPermission(std::move(onComplete)));
}

// The callback is taken by value so that it lives in the coroutine's frame; a reference could
// dangle after the first wait.
engine::Routine NotificationHelper::IE_RequestPermission(
    std::function<void(platform::PermissionStatus)> onComplete) {
    platform::INotifications* device = platform::ServiceHub::Notifications();
    if (!device) co_return;
    device->RequestPermission();
    // The service is fetched again on each pass, since it may go away between frames; that also
    // ends the wait.
    while (platform::ServiceHub::Notifications() &&
           platform::ServiceHub::Notifications()->GetPermissionStatus() ==
               platform::PermissionStatus::RequestPending) {
        co_await engine::NextFrame();
    }
    platform::INotifications* now = platform::ServiceHub::Notifications();
    // A service that vanished during the wait is reported as a refusal.
    const platform::PermissionStatus status =
        now ? now->GetPermissionStatus() : platform::PermissionStatus::Denied;
    if (status == platform::PermissionStatus::Denied) engine::Log::Info("Notifications: the player said no");
    if (onComplete) onComplete(status);
}

bool NotificationHelper::IsPermissionGranted() const {
    platform::INotifications* device = platform::ServiceHub::Notifications();
    // A request still pending counts as not granted.
    return device && device->GetPermissionStatus() == platform::PermissionStatus::Allowed;
}
