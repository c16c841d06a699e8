// The daily reminders: their fire times around the hour of play (across midnight), one
// schedule per launch, the texts file, and the report when a reminder opened the app.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/WallClock.h"
#include "Engine/Save/SaveStore.h"
#include "Korvo3rd/Notifications/NotificationConfig.h"
#include "Korvo3rd/Notifications/NotificationHelper.h"
#include "Korvo3rd/Notifications/NotificationManager.h"
#include "Korvo3rd/ServicesFixture.h"
#include "Platform/Notifications/LocalNotifications.h"

namespace {

/// Unix seconds of a UTC calendar time (the tests run their clock in UTC).
int64_t Utc(int year, int month, int day, int hour, int minute) {
    // std::tm counts years from 1900 and months from 0. timegm reads the fields as UTC whatever
    // the TZ variable says.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return static_cast<int64_t>(timegm(&t));
}

/// Local time is UTC for the length of a test, so calendar arithmetic is checkable.
class UtcZone {
public:
    UtcZone() {
        // Copied into a string, because setenv below may invalidate the pointer from getenv. An
        // empty optional means the variable was not set, and the destructor then removes it
        // instead of leaving an empty value.
        if (const char* tz = std::getenv("TZ")) _old = tz;
        setenv("TZ", "UTC", 1);
        // Makes the C library read TZ again, so that localtime_r uses the new zone.
        tzset();
    }
    ~UtcZone() {
        if (_old)
            setenv("TZ", _old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> _old;
};

class NotificationsTest : public ServicesFixture {
protected:
    // The device goes in after the base setup, so that nothing set there replaces it. ServiceHub
    // owns it, and Device is for the test's own look inside.
    void SetUp() override {
        ServicesFixture::SetUp();
        auto device = std::make_unique<platform::LocalNotifications>();
        Device = device.get();
        platform::ServiceHub::SetNotifications(std::move(device));
    }
    NotificationManager* Manager() const { return NotificationManager::Instance(); }
    // Call after Boot, since it needs the manager's instance. A count of 0 hands over a
    // configuration without texts.
    void UseTexts(int count) {
        std::vector<NotiContent> texts;
        for (int i = 0; i < count; ++i) texts.push_back({"Title " + std::to_string(i), "Text"});
        NotificationConfig config;
        config.SetNotiContents(texts);
        Manager()->SetData(config);
    }

    // As a member it is built before SetUp and destroyed after TearDown, so both run in UTC as
    // well.
    UtcZone Zone;
    platform::LocalNotifications* Device = nullptr;
};

TEST_F(NotificationsTest, FireTimesRollAcrossMidnight) {
    struct Case {
        const char* name;
        int64_t now;
        int delayDay;
        int64_t expected;
    };
    // Hours outside 0 to 23 roll into the neighbouring day. At 23:30 day 1 has hour 23 + 1 = 24,
    // and 11 March at 24:00 is 12 March at 00:00. At 00:10 day 2 has hour 0 - 1 = -1, and 12 March
    // at -1:00 is 11 March at 23:00. Day 30 from 31 January passes a 28-day February and lands on
    // 2 March.
    const std::vector<Case> cases = {
        {"23:30, day 1 at hour 24", Utc(2026, 3, 10, 23, 30), 1, Utc(2026, 3, 12, 0, 0)},
        {"23:30, day 3 at hour 25", Utc(2026, 3, 10, 23, 30), 3, Utc(2026, 3, 14, 1, 0)},
        {"00:10, day 2 at hour -1", Utc(2026, 3, 10, 0, 10), 2, Utc(2026, 3, 11, 23, 0)},
        {"end of month, day 30", Utc(2026, 1, 31, 12, 0), 30, Utc(2026, 3, 2, 11, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SimulatedWallClock clock(c.now);
        std::tm local{};
        const std::time_t now = static_cast<std::time_t>(c.now);
        localtime_r(&now, &local);
        // The hour is passed on as it is, without wrapping it into the day, because the roll-over
        // is what is tested.
        const auto fire = NotificationManager::GetFireTime(
            c.delayDay, local.tm_hour + NotificationManager::HourOffset(c.delayDay));
        EXPECT_EQ(engine::WallClock::Clock::to_time_t(fire), c.expected);
    }
}

TEST_F(NotificationsTest, EachLaunchLeavesExactlyThirtyRemindersWithTheirContentIndex) {
    engine::SimulatedWallClock clock(Utc(2026, 3, 10, 23, 30));
    // Both launches use the same device, so reminders from the first are still pending when the
    // second begins; without cancelling there would be 60.
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        Boot();
        UseTexts(3);
        Rt().StepFrames(3);
        EXPECT_EQ(Device->PendingCount(), 30u) << "the earlier launch's reminders were cancelled first";
        const auto& list = Manager()->ScheduledNotifications();
        ASSERT_EQ(list.size(), 30u);
        // Day 1 at hour 24 and day 2 at hour 22 both fall on 12 March, so the first two reminders
        // share a date.
        EXPECT_EQ(list.front().FireTimeUnixSeconds, Utc(2026, 3, 12, 0, 0));
        EXPECT_EQ(list[1].FireTimeUnixSeconds, Utc(2026, 3, 12, 22, 0));  // day 2: hour 22
        for (const auto& s : list) {
            EXPECT_GE(s.ContentIndex, 0);
            EXPECT_LT(s.ContentIndex, 3);
        }
        EXPECT_EQ(Device->GetPermissionStatus(), platform::PermissionStatus::Allowed);
        // Ends this launch by removing its manager, so that the next Boot starts with a new one.
        engine::GameObject::Destroy(Manager()->GetGameObject());
        Rt().StepFrames(1);
    }
}

TEST_F(NotificationsTest, NoTextsIsNamedInTheLogAndNothingIsScheduled) {
    engine::LogCapture log;
    // Set before Boot, because permission is asked for during the launch.
    Device->SetDenyPermission(true);
    Boot();
    UseTexts(0);
    Rt().StepFrames(3);
    EXPECT_EQ(Device->PendingCount(), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "there are no reminder texts"));
    EXPECT_EQ(Device->GetPermissionStatus(), platform::PermissionStatus::Denied);

    // The second entry has no title and a number for its text. It is dropped and named by its
    // index, while the valid entry before it is kept.
    const NotificationConfig broken = NotificationConfig::FromJson(
        nlohmann::json::parse(R"({"notiContents": [{"title": "Hi", "text": "x"}, {"text": 3}]})"),
        "notifications.json");
    EXPECT_EQ(broken.NotiContents().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "notifications.json: notiContents[1]"));
}

TEST_F(NotificationsTest, OpeningFromAReminderIsReportedOnceTheServicesAreReady) {
    // Has to come before Boot, as the launch looks up what opened the app.
    Device->OpenFromNotification("3");
    Boot();
    UseTexts(2);
    // The report waits until the services are ready, and ten seconds leave ample time for that.
    Rt().StepSeconds(10.0f);
    EXPECT_EQ(Manager()->ReportedOpen(), std::optional<std::string>("3"));
    const auto opens = Analytics->Named("open_by_notice");
    ASSERT_EQ(opens.size(), 1u);
    ASSERT_EQ(opens[0].Parameters.size(), 1u);
    EXPECT_EQ(opens[0].Parameters[0].Name, "notice");
    // The value is a variant; std::get throws if it holds anything but a string, so the type is
    // checked too.
    EXPECT_EQ(std::get<std::string>(opens[0].Parameters[0].Value), "3");
}

TEST_F(NotificationsTest, AnOrdinaryLaunchReportsNoOpening) {
    Boot();
    UseTexts(2);
    Rt().StepSeconds(10.0f);
    EXPECT_FALSE(Manager()->ReportedOpen());
    EXPECT_TRUE(Analytics->Named("open_by_notice").empty());
}

}  // namespace
