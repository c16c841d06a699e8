// The daily reminders: on its first frame it clears what an earlier launch scheduled (so
// reminders never pile up), schedules one reminder a day for the next 30 days around the hour
// the game is being played, and reports ("open_by_notice") when a reminder opened the app.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Routine.h"
#include "Engine/Core/WallClock.h"
#include "Korvo3rd/Notifications/NotificationConfig.h"
#include "MyLib/Util/Singleton.h"

class NotificationManager : public Singleton<NotificationManager> {
public:
    static constexpr int kDays = 30;

    /// Editor field: the texts.
    void SetData(NotificationConfig data) { _data = std::move(data); }
    const NotificationConfig& Data() const { return _data; }
    /// Whether the first frame starts the reminders (tests start them by hand).
    void SetStartOnFirstFrame(bool start) { _startOnFirstFrame = start; }

    /// One reminder for each of the next 30 days, at the hour now plus +1, -1, +2, -2, ...
    void ScheduleNotification();
    /// Local midnight today, plus delayDay days, plus hourTarget hours (rolling into the
    /// neighbouring day below 0 or above 23).
    static engine::WallClock::TimePoint GetFireTime(int delayDay, int hourTarget);
    /// Schedules a random text at fireTime with its index as intent data; false when none was.
    bool SendNotification(engine::WallClock::TimePoint fireTime);
    /// The hour offset of a day: +1, -1, +2, -2 by delayDay modulo 4 = 1, 2, 3, 0.
    static int HourOffset(int delayDay);

    struct Scheduled {
        int64_t FireTimeUnixSeconds = 0;
        int ContentIndex = 0;
    };
    /// What this run scheduled, in order.
    const std::vector<Scheduled>& ScheduledNotifications() const { return _scheduled; }
    /// The content index that opened the app, once it has been reported.
    const std::optional<std::string>& ReportedOpen() const { return _reportedOpen; }

protected:
    void Start() override;

private:
    engine::Routine IE_OpenFromNotification();

    NotificationConfig _data;
    bool _startOnFirstFrame = true;
    std::vector<Scheduled> _scheduled;
    std::optional<std::string> _reportedOpen;
};
