// The days-played and retention user properties, computed at each launch from the saved
// first and last play times, on a simulated calendar instead of waiting for real days.
#include "Engine/Core/WallClock.h"
#include "Korvo3rd/Firebase/AnalyticsManager.h"
#include "Korvo3rd/Korvo3rdSaveKeys.h"
#include "ServicesFixture.h"

#include <chrono>
#include <string>

namespace {

// Searches from the newest entry back, because the same property is recorded again at each launch
// and the last value is the one that holds. A property that was never set gives "(none)", which no
// expected count can match.
std::string LastProperty(const pd::ScriptedAnalytics& analytics, const std::string& name) {
    for (auto it = analytics.UserProperties.rbegin(); it != analytics.UserProperties.rend(); ++it) {
        if (it->first == name) return it->second;
    }
    return "(none)";
}

// One row of the simulated calendar. The hours run from the first launch, not from the row before.
struct Launch {
    const char* When;
    int HoursAfterFirst;
    const char* DaysPlayed;
    const char* RetentType;
};

TEST_F(ServicesFixture, DaysPlayedCountsEachNewDayOfPlayAndRetentionTheWholeDaysSinceTheFirst) {
    constexpr int64_t kFirstLaunch = 1'773'144'000;  // 10 March 2026, noon
    engine::SimulatedWallClock clock(kFirstLaunch);
    Boot();
    AnalyticsManager* manager = AnalyticsManager::Instance();
    ASSERT_NE(manager, nullptr);

    // At 96 hours the two values part: 96 / 24 = 4 whole days have passed, but it is only the
    // third day of play. The last two rows fall on 10 April and 10 May, where comparing the day of
    // the month alone would miss a new day.
    const Launch launches[] = {
        {"first launch", 0, "1", "0"},
        {"later the same day", 3, "1", "0"},
        {"the next day", 24, "2", "1"},
        {"again that day", 26, "2", "1"},
        {"after two days away", 96, "3", "4"},
        {"a month later, on the same day of the month", 31 * 24, "4", "31"},
        {"a month after the last play, same day of the month again", 61 * 24, "5", "61"},
    };
    for (const Launch& launch : launches) {
        // Advance takes a distance, so the present time is subtracted from the target; the first
        // row moves by zero.
        clock.Advance(std::chrono::seconds(kFirstLaunch + launch.HoursAfterFirst * 3600) -
                      clock.Now().time_since_epoch());
        manager->OnInitDone();
        EXPECT_EQ(LastProperty(*Analytics, "days_played"), launch.DaysPlayed) << launch.When;
        EXPECT_EQ(LastProperty(*Analytics, "retent_type"), launch.RetentType) << launch.When;
        // The last play time moves with each launch, even on the same day, while the first stays
        // put.
        EXPECT_EQ(engine::SaveStore::GetLong(Korvo3rdSaveKeys::LastTimePlay),
                  kFirstLaunch + launch.HoursAfterFirst * 3600)
            << launch.When;
        EXPECT_EQ(engine::SaveStore::GetLong(Korvo3rdSaveKeys::FirstTimePlay), kFirstLaunch) << launch.When;
    }
}

}  // namespace
