/*
 * Checks the coin display through its text: first the formatting of fixed amounts, then the count
 * that a coin event starts. Each fixture test loads an empty scene, adds a board and steps one
 * frame before the body runs. The tests then raise OnUpdateCoin with a previous and a current
 * balance and step the runtime to see what is shown.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "GameAsset/UI/CoinBoard.h"
#include "MyLib/Util/EventManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(CoinBoardFormat, ThousandsAreShortenedFromOneMillion) {
    // The thousands are cut, not rounded: 1234567 gives 1234K. 999999 is the last amount written
    // out in full.
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {999999, "999999"}, {1000000, "1000K"}, {1234567, "1234K"}, {INT_MAX, "2147483K"},
    };
    for (const auto& [coin, text] : cases) EXPECT_EQ(CoinBoard::FormatCoin(coin), text) << coin;
}

class CoinBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::RegisterScene("CoinBoardTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("CoinBoardTest");
        board = engine::GameObject::Create("Coins")->AddComponent<CoinBoard>();
        rt.StepFrames(1);
    }
    // The time scale is global, so a test that pauses the game must not leave it at zero for the
    // next one.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }
    int Shown() const { return std::stoi(board->Text()); }

    engine::Runtime rt;
    CoinBoard* board = nullptr;
};

TEST_F(CoinBoardTest, CountsToTheNewBalanceOverOneSecondOfRealTime) {
    EXPECT_EQ(board->Text(), "0") << "no data manager yet: nothing is owned";
    engine::Time::SetTimeScale(0.0f);  // a paused game still sees its reward add up

    Global::EventManager::OnUpdateCoin.Raise(100, 400);
    EXPECT_EQ(Shown(), 100);
    rt.StepSeconds(0.5f);
    EXPECT_GT(Shown(), 250) << "eased: more than half way at half time";
    EXPECT_LT(Shown(), 400);
    // Together with the first half second this makes 1.1 seconds, just past the end of the count.
    rt.StepSeconds(0.6f);
    EXPECT_EQ(Shown(), 400);
    EXPECT_FALSE(board->IsCounting());
}

TEST_F(CoinBoardTest, ASecondChangeRestartsFromItsOwnPreviousValue) {
    Global::EventManager::OnUpdateCoin.Raise(0, 100);
    rt.StepSeconds(0.5f);
    const int midway = Shown();
    ASSERT_GT(midway, 0);
    ASSERT_LT(midway, 100);

    Global::EventManager::OnUpdateCoin.Raise(100, 300);
    EXPECT_EQ(Shown(), 100);
    rt.StepSeconds(0.5f);
    EXPECT_GT(Shown(), 100);
    rt.StepSeconds(0.6f);
    EXPECT_EQ(Shown(), 300) << "the first count was dropped, not finished later";
}

TEST_F(CoinBoardTest, ADisabledCounterIgnoresChanges) {
    board->GetGameObject()->SetActive(false);
    EXPECT_FALSE(Global::EventManager::OnUpdateCoin.IsSubscribed(board));
    // Raised while the object is inactive; the 1.2 seconds stepped after reactivation would reveal
    // any count that had started.
    Global::EventManager::OnUpdateCoin.Raise(0, 50);
    board->GetGameObject()->SetActive(true);
    rt.StepSeconds(1.2f);
    EXPECT_EQ(board->Text(), "0");
}

}  // namespace
