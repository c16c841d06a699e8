/*
 * Replaces the pending reminders at start with a fresh series, one per day for kDays days, at
 * hours near the current one. Each reminder carries the index of its text as intent data. When a
 * reminder opens the app, that index comes back through the helper and is logged once analytics is
 * ready.
 */
#include "Korvo3rd/Notifications/NotificationManager.h"

#include "Engine/Core/Random.h"

#include <ctime>
#include <random>
#include <stdexcept>

#include "Engine/Core/Log.h"
#include "Korvo3rd/Firebase/AnalyticsManager.h"
#include "Korvo3rd/Firebase/FirebaseManager.h"
#include "Korvo3rd/Notifications/NotificationHelper.h"

void NotificationManager::Start() {
    if (!_startOnFirstFrame) return;
    // Passing true cancels the earlier series, so this must come before ScheduleNotification, or
    // the new reminders would be wiped too.
    if (NotificationHelper* helper = NotificationHelper::Instance()) helper->Initialize(true);
    ScheduleNotification();
    StartCoroutine(IE_OpenFromNotification());
}

// Varies the hour over a four-day cycle. Started at 20:xx, days 1 to 4 fall at 21:00, 19:00, 22:00
// and 18:00.
int NotificationManager::HourOffset(int delayDay) {
    switch (delayDay % 4) {
        case 1:
            return 1;
        case 2:
            return -1;
        case 3:
            return 2;
        default:
            return -2;
    }
}

void NotificationManager::ScheduleNotification() {
    const std::time_t now = engine::WallClock::NowTimeT();
    std::tm local{};
    localtime_r(&now, &local);
    const int hour = local.tm_hour;
    for (int delayDay = 1; delayDay <= kDays; ++delayDay) {
        SendNotification(GetFireTime(delayDay, hour + HourOffset(delayDay)));
    }
}

// The target hour may lie outside 0 to 23. At 23:40 on 31 January, day 1 asks for day 32 at hour
// 24, which mktime turns into 2 February, 00:00.
engine::WallClock::TimePoint NotificationManager::GetFireTime(int delayDay, int hourTarget) {
    const std::time_t now = engine::WallClock::NowTimeT();
    std::tm local{};
    localtime_r(&now, &local);
    // The calendar does the rolling: day 32 or hour 25 become the next month or day, and a
    // change of daylight saving keeps the reminder on its wall-clock hour.
    local.tm_mday += delayDay;
    local.tm_hour = hourTarget;
    local.tm_min = 0;
    local.tm_sec = 0;
    // A negative value makes mktime work out daylight saving for the target date instead of
    // reusing today's.
    local.tm_isdst = -1;
    return engine::WallClock::Clock::from_time_t(std::mktime(&local));
}

// Each failure is thrown to the one handler below, which logs it and returns false, so one refused
// reminder does not stop the loop over the days.
bool NotificationManager::SendNotification(engine::WallClock::TimePoint fireTime) {
    try {
        const auto& contents = _data.NotiContents();
        // Must precede the draw: with no texts the range would be 0 to -1, which the distribution
        // does not allow.
        if (contents.empty()) throw std::runtime_error("there are no reminder texts to pick from");
        // A generator of its own, from the run's seed: scheduling reminders must not shift the
        // game's random numbers, and a replayed run must pick the same texts.
        static std::mt19937 pick(static_cast<uint32_t>(engine::Random::Seed() * 2654435761u + 40503u));
        const int index = std::uniform_int_distribution<int>(0, static_cast<int>(contents.size()) - 1)(pick);
        NotificationHelper* helper = NotificationHelper::Instance();
        if (!helper) throw std::runtime_error("the notification helper is missing");
        // The helper takes a delay and adds the current time back itself.
        const auto delay =
            std::chrono::duration_cast<std::chrono::seconds>(fireTime - engine::WallClock::Now());
        if (!helper->SendNotification(contents[index].Tittle, contents[index].Des, delay, {}, {},
                                      std::to_string(index))) {
            throw std::runtime_error("the device refused it");
        }
        // Recorded after the device has accepted it, so _scheduled lists no refused reminders.
        _scheduled.push_back(
            {std::chrono::duration_cast<std::chrono::seconds>(fireTime.time_since_epoch()).count(), index});
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("Reminder not scheduled: {}", e.what());
        return false;
    }
}

engine::Routine NotificationManager::IE_OpenFromNotification() {
    NotificationHelper* helper = NotificationHelper::Instance();
    // Read before the wait, so the value reported is the one present at launch.
    const std::optional<std::string> data = helper ? helper->AppWasOpenFromNotification() : std::nullopt;
    // The instance is looked up at each check, because it may not exist yet when the wait begins.
    engine::WaitUntil ready([] {
        FirebaseManager* firebase = FirebaseManager::Instance();
        return firebase && firebase->IsInitialized();
    });
    co_await ready;
    // An ordinary launch has no intent data and logs nothing; a reminder with the third text
    // reports "2".
    if (data && !data->empty()) {
        AnalyticsManager::LogEvent("open_by_notice", "notice", *data);
        _reportedOpen = data;
    }
}
