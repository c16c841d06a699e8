/*
 * Checks the info panel of a mini-game: how it formats the remaining time, and how its labels
 * follow the countdown and the eliminations. The fixture builds a small game tree with a
 * controller, characters and a panel, and the runtime's steps then let the panel find its
 * controller and fill the labels. After that, time reaches the panel through a global event and
 * eliminations come from the characters themselves, and both stop while the panel is inactive.
 * Labels are set before the first frame, since that is when the counts are taken.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Save/SaveStore.h"
#include "Engine/UI/Text.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/MiniGameTestKit.h"
#include "GameAsset/MiniGames/PlayerBase.h"
#include "GameAsset/UI/MiniGame/PanelInfoBase.h"

namespace {

// Adds nothing of its own, so the tests see the behaviour of the base class alone.
class TestPanelInfo : public PanelInfoBase {};

struct TimeCase {
    float Seconds;
    const char* Shown;
};

TEST(PanelInfoBaseFormat, TimeIsMinutesAndSecondsRoundedHalfToEven) {
    // Rounding comes before the split into minutes and seconds: 119.5 becomes 120 and shows 02:00,
    // where splitting first could give 01:60. A tie goes to the even second, so 29.5 gives 30 but
    // 28.5 gives 28.
    const TimeCase cases[] = {
        {60.0f, "01:00"},
        {59.0f, "00:59"},
        {30.0f, "00:30"},
        {29.5f, "00:30"},
        {28.5f, "00:28"},
        {125.0f, "02:05"},
        {5.0f, "00:05"},
        {0.0f, "00:00"},
        {0.49f, "00:00"},
        {9.51f, "00:10"},
        // Just under a whole minute rounds up to it, carried into the minutes.
        {59.6f, "01:00"},
        {119.5f, "02:00"},
    };
    for (const TimeCase& c : cases) EXPECT_EQ(PanelInfoBase::FormatTime(c.Seconds), c.Shown) << c.Seconds;
}

// A mini-game template in miniature: the controller on the root, its characters, and the
// info panel with its labels under it.
class PanelInfoBaseTest : public ::testing::Test {
protected:
    void SetUp() override { engine::SaveStore::OpenInMemory(); }

    // The characters are put in the controller's alive list here, before any frame runs, because
    // the panel takes its total from that list. The panel sits under the same root as the
    // controller; a panel outside such a tree has nothing to count.
    TestPanelInfo* Build(int characters, bool withCountLabel) {
        auto* root = engine::GameObject::Create("Game");
        controller = root->AddComponent<TestMiniGameController>();
        controller->Configure(60.0f, true, false);
        for (int i = 0; i < characters; ++i) {
            auto* body = engine::GameObject::Create("Character " + std::to_string(i), root);
            players.push_back(body->AddComponent<PlayerBase>());
            controller->EditPlayersAlive().push_back(players.back());
        }
        auto* panelObject = engine::GameObject::Create("PanelInfo", root);
        auto* panel = panelObject->AddComponent<TestPanelInfo>();
        timeLabel = engine::GameObject::Create("Time", panelObject)->AddComponent<engine::Text>();
        panel->SetTimeRemainTxt(timeLabel);
        if (withCountLabel) {
            countLabel = engine::GameObject::Create("Count", panelObject)->AddComponent<engine::Text>();
            panel->SetPlayerCountTxt(countLabel);
        }
        return panel;
    }

    // The steps of this runtime drive the first frame and the countdown. The pointers below are
    // plain references to components in the scene, and the fixture does not delete them.
    engine::Runtime runtime;
    TestMiniGameController* controller = nullptr;
    std::vector<PlayerBase*> players;
    engine::Text* timeLabel = nullptr;
    engine::Text* countLabel = nullptr;
};

TEST_F(PanelInfoBaseTest, CountsTheControllersCharactersAndEachElimination) {
    auto* panel = Build(8, true);
    runtime.StepFrames(1);
    EXPECT_EQ(countLabel->GetText(), "8/8");
    EXPECT_EQ(timeLabel->GetText(), "01:00");  // the controller's first-frame display
    players[0]->Eliminate();                   // the player and bots count alike
    players[5]->Eliminate();
    players[5]->Eliminate();  // an eliminated character is not eliminated again
    // No frame is stepped between the eliminations and this check, so the label must change within
    // the Eliminate call. Three calls on two characters take 8 down to 6.
    EXPECT_EQ(countLabel->GetText(), "6/8");
    EXPECT_EQ(panel->CurrentPlayer(), 6);
    EXPECT_EQ(panel->TotalPlayer(), 8);
}

TEST_F(PanelInfoBaseTest, WithoutACountLabelEliminationsAreIgnored) {
    auto* panel = Build(4, false);
    runtime.StepFrames(1);
    players[1]->Eliminate();
    // Without a label to fill, the panel does not even take the total: it stays 0 although the
    // game has four characters. The time label works regardless.
    EXPECT_EQ(panel->TotalPlayer(), 0);
    EXPECT_EQ(panel->CurrentPlayer(), 0);
    EXPECT_EQ(timeLabel->GetText(), "01:00");
}

TEST_F(PanelInfoBaseTest, FollowsTheCountdownOnlyWhileEnabled) {
    auto* panel = Build(2, true);
    controller->StartGame();
    // After 1.05 s about 58.95 s are left, which rounds to 59. The extra 0.05 s keeps the check
    // away from the edge of a step.
    runtime.StepSeconds(1.05f, 0.05f);
    EXPECT_EQ(timeLabel->GetText(), "00:59");
    // While the panel is inactive the game goes on: two seconds pass and a character is
    // eliminated, yet neither label may change.
    panel->GetGameObject()->SetActive(false);
    runtime.StepSeconds(2.0f, 0.05f);
    players[0]->Eliminate();
    EXPECT_EQ(timeLabel->GetText(), "00:59");
    EXPECT_EQ(countLabel->GetText(), "2/2");
    panel->GetGameObject()->SetActive(true);
    // The event is raised by hand with a value the countdown could not reach from 60, so the new
    // text can only come from the panel listening again.
    MiniGame::EventManager::OnUpdateTimeRemain.Raise(125.0f);
    EXPECT_EQ(timeLabel->GetText(), "02:05");
}

TEST_F(PanelInfoBaseTest, ACountLabelWithNoGameToCountIsLoggedAndShowsZero) {
    auto* panelObject = engine::GameObject::Create("StrayPanelInfo");
    auto* panel = panelObject->AddComponent<TestPanelInfo>();
    countLabel = engine::GameObject::Create("Count", panelObject)->AddComponent<engine::Text>();
    panel->SetPlayerCountTxt(countLabel);
    // The capture starts before the first frame because that is when the panel looks for its game
    // and logs that there is none.
    engine::LogCapture log;
    runtime.StepFrames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "StrayPanelInfo"));
    EXPECT_EQ(countLabel->GetText(), "0/0");
}

}  // namespace
