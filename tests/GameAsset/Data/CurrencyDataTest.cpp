/*
 * Exercises the coin balance as a saved record that also announces its changes. Each test uses an
 * in-memory store and collects the OnUpdateCoin events as pairs of previous and current balance.
 * Balances are planted in the store and loaded from there, so a change can be compared in three
 * places: the record, the store and the event list.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Save/SaveStore.h"
#include "GameAsset/Data/CurrencyData.h"
#include "MyLib/Util/EventManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

namespace {

class CurrencyDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SaveStore::OpenInMemory();
        Global::EventManager::OnUpdateCoin.Subscribe(this, [this](int prev, int cur) { events.emplace_back(prev, cur); });
    }
    void TearDown() override {
        // The handler captures this fixture, so it has to be gone before the fixture is destroyed.
        Global::EventManager::OnUpdateCoin.Unsubscribe(this);
        engine::Time::SetTimeScale(1.0f);
    }
    /// A coin record loaded from a stored balance, as the game finds it at start-up.
    std::unique_ptr<CurrencyData> WithBalance(int coin) {
        engine::SaveStore::SetRecord("CustomData_CurrencyData", {{"_coin", coin}});
        auto data = std::make_unique<CurrencyData>();
        data->TryLoadData();
        return data;
    }
    int StoredCoin() { return engine::SaveStore::GetRecord("CustomData_CurrencyData")->at("_coin").get<int>(); }

    engine::Runtime rt;
    std::vector<std::pair<int, int>> events;
};

TEST_F(CurrencyDataTest, ChangesAreSavedAndAnnouncedAndOverdraftsRefused) {
    struct Case {
        int start;
        int change;
        bool accepted;
        int balance;
    };
    const Case cases[] = {
        {30, -50, false, 30},                 // cannot afford
        {30, -30, true, 0},                   // exactly affordable
        {0, 100, true, 100},                  // win reward
        {250, -1, true, 249},                 // a purchase
        {INT_MAX - 5, 10, false, INT_MAX - 5}, // would wrap around
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.change);
        auto data = WithBalance(c.start);
        // The event list is shared by all the cases, so each starts with it empty.
        events.clear();

        EXPECT_EQ(data->UpdateCoin(c.change, 0.0f), c.accepted);
        EXPECT_EQ(data->Coin(), c.balance);
        // Holds for refused changes too: the stored balance must still be the starting one.
        EXPECT_EQ(StoredCoin(), c.balance);
        if (c.accepted) {
            EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{c.start, c.balance}}));
        } else {
            EXPECT_TRUE(events.empty());
        }
    }
}

TEST_F(CurrencyDataTest, DelayedAnnouncementWaitsForScaledTimeAndReportsTheBalanceThen) {
    auto data = WithBalance(0);
    ASSERT_TRUE(data->UpdateCoin(10, 0.5f));
    EXPECT_EQ(StoredCoin(), 10) << "the balance is saved at once, only the event waits";
    EXPECT_TRUE(events.empty());

    // 0.3 of the 0.5 seconds pass here. The two paused seconds add nothing, and the last 0.3 bring
    // the scaled time to 0.6, past the delay.
    rt.StepSeconds(0.3f);
    engine::Time::SetTimeScale(0.0f);  // paused: scaled time stands still
    rt.StepSeconds(2.0f);
    EXPECT_TRUE(events.empty());

    engine::Time::SetTimeScale(1.0f);
    ASSERT_TRUE(data->UpdateCoin(5, 0.0f));
    // The undelayed change is announced first and starts from 10, because the balance already
    // moved although its own event is still waiting.
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{10, 15}}));
    rt.StepSeconds(0.3f);
    // The delayed event reads the balance when it fires, not when it was scheduled.
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{10, 15}, {0, 15}}));
}

TEST_F(CurrencyDataTest, DelayedAnnouncementOfADestroyedRecordIsDropped) {
    auto data = WithBalance(0);
    ASSERT_TRUE(data->UpdateCoin(10, 0.5f));
    data.reset();
    // Twice the delay, so an event that outlived its record would have fired by now.
    rt.StepSeconds(1.0f);
    EXPECT_TRUE(events.empty());
}

}  // namespace
