// The teams: leaning into the pull at the start, a team cut down to three losing the game,
// the winners dancing, and the losers walking into the abyss and falling while their anchor
// is dragged down after them.
#include <algorithm>

#include "TugOfWarTestKit.h"

namespace tow_test {
namespace {

// Follows the two teams from the start of the pull to the falls and dances at the end. Tests add
// the teams, call Build and StartGame, then bring the end about by eliminating members, by calling
// the controller, or by letting the rope drag members over the edge. The checks compare each
// team's list, its count of pulls started and its members' states with the win and lose counters.
// StateOf reads a member's animation state and gives IDLE when it has no animator.
CharacterState StateOf(const CharacterBehavior* c) {
    return c->Anim() ? c->Anim()->CurrentState() : CharacterState::IDLE;
}

TEST_F(TugArena, AtTheStartEveryMemberLeansIntoTheRopeOnItsOwnSide) {
    AddUsualArena();
    Build();
    for (const CharacterBehavior* c : mine->Players()) EXPECT_EQ(StateOf(c), CharacterState::IDLE);
    controller->StartGame();
    for (const GroupPlayer* team : {mine, rival}) {
        for (const CharacterBehavior* c : team->Players()) {
            EXPECT_EQ(StateOf(c), c->IsRightSide() ? CharacterState::TUG_RIGHT : CharacterState::TUG_LEFT)
                << c->GetGameObject()->Name();
        }
    }
}

// Holds one scenario for two mirrored tests, which differ only in the side that collapses and so
// in who wins.
class Collapse : public TugArena {
protected:
    /// A team of five on the given side against seven: its second elimination ends the game.
    void Run(bool mySide, bool win) {
        AddGround();
        mine = AddTeam(true, mySide ? 5 : 7, 1);
        rival = AddTeam(false, mySide ? 7 : 5);
        Build();
        controller->StartGame();
        GroupPlayer* collapsing = mySide ? mine : rival;
        GroupPlayer* standing = mySide ? rival : mine;
        // A copy, because eliminations shorten the team's own list. The indices 4 and 3 stay
        // valid, and all five can still be checked after the list is down to three.
        const std::vector<CharacterBehavior*> members = collapsing->Players();
        members[4]->Eliminate();
        EXPECT_EQ(collapsing->Players().size(), 4u);
        // Four members left is still a team; the collapse comes when the count drops to three.
        EXPECT_FALSE(controller->IsGameOver());
        members[3]->Eliminate();
        EXPECT_EQ(wins, win ? 1 : 0);
        EXPECT_EQ(loses, win ? 0 : 1);
        EXPECT_EQ(collapsing->Players().size(), 3u) << "the last three stay listed";
        for (const CharacterBehavior* m : members) EXPECT_FALSE(m->IsAlive()) << m->GetGameObject()->Name();
        EXPECT_EQ(collapsing->PullsStarted(), 2) << "once from the result, once from the collapse";
        EXPECT_EQ(standing->PullsStarted(), 0);
        for (const CharacterBehavior* m : standing->Players()) {
            EXPECT_TRUE(m->IsAlive());
            EXPECT_EQ(StateOf(m), CharacterState::DANCE) << m->GetGameObject()->Name();
        }
        // Two were eliminated directly and three were taken down by the collapse, with none
        // announced twice.
        EXPECT_EQ(eliminated.size(), 5u) << "every member announced once";
    }
};

TEST_F(Collapse, ThePlayersTeamOfFiveLosesWhenItsSecondMemberFallsAndTheGroupTakesItsLastThree) {
    Run(true, false);
}

TEST_F(Collapse, TheRivalTeamOfFiveCollapsingWinsTheGame) {
    Run(false, true);
}

TEST_F(TugArena, ATeamThatStartsWithFewerThanFourNeverEndsTheGameByCollapse) {
    AddGround();
    mine = AddTeam(true, 3, 1);
    rival = AddTeam(false, 5);
    Build();
    controller->StartGame();
    const std::vector<CharacterBehavior*> members = mine->Players();
    // Loops over the copy, so changes to the team's list cannot disturb the iteration.
    for (CharacterBehavior* m : members) m->Eliminate();
    EXPECT_FALSE(controller->IsGameOver());
    // With three at the start there is no drop from four to three, so there is no collapse and the
    // list keeps its last three.
    EXPECT_EQ(mine->Players().size(), 3u);
    EXPECT_EQ(mine->PullsStarted(), 0);
}

TEST_F(TugArena, EliminationsAfterTheEndLeaveTheTeamsAsTheyWere) {
    AddUsualArena();
    Build();
    controller->StartGame();
    controller->GameWin();
    EXPECT_EQ(mine->Players().size(), 5u);
    EXPECT_EQ(rival->Players().size(), 7u) << "the losers walk off, still listed";
    // The same call during play would take the member off the list; after the result it leaves all
    // five.
    mine->Players()[0]->Eliminate();
    EXPECT_EQ(mine->Players().size(), 5u);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(loses, 0);
}

TEST_F(TugArena, TheLosersWalkIntoTheAbyssFallToThePitFloorAndTheirAnchorIsDraggedDown) {
    AddUsualArena();
    Build();
    controller->StartGame();
    rt.StepSeconds(0.1f);
    // Read just before the loss with no frame between, so the exact comparison at the end shows
    // that the battle object never moved again.
    const glm::vec3 battleAt = battle->GetTransform().Position();
    controller->GameLose();
    for (const CharacterBehavior* m : mine->Players()) {
        EXPECT_EQ(m->GetGameObject()->Parent(), root) << "out of the team";
        // The length of the direction is the walking speed: 3 units a second for 0.5 s gives the
        // 1.5 checked below.
        EXPECT_NEAR(glm::length(m->AbyssDir()), 3.0f, 1e-4f);
        EXPECT_GT(m->AbyssDir().z, 0.0f) << "toward the battle, over the pit";
    }
    CharacterBehavior* last = mine->Players().back();
    const glm::vec3 start = last->GetTransform().Position();
    rt.StepSeconds(0.5f);
    const glm::vec3 walked = last->GetTransform().Position() - start;
    // Only x and z are measured, so any drop in height does not count as walking.
    EXPECT_NEAR(glm::length(glm::vec2(walked.x, walked.z)), 1.5f, 0.15f) << "3 units a second";
    EXPECT_GT(walked.z, 1.4f) << "toward the pit";
    EXPECT_LT(mine->RopeConnect()->GetTransform().Position().z, -Arena::kPitHalf) << "still on the platform";
    // The sum in brackets is the anchor's distance from the pit's centre at the start, behind five
    // members. It must have come more than 0.3 closer.
    EXPECT_GT(mine->RopeConnect()->GetTransform().Position().z,
              -(Arena::kPitHalf + Arena::kFrontGap + 5 * Arena::kSpacing) + 0.3f)
        << "dragged toward the pit";

    // Long enough for the whole line to walk off and land, including the last member, who has the
    // farthest to go.
    rt.StepSeconds(6.0f);
    for (const CharacterBehavior* m : mine->Players()) {
        EXPECT_TRUE(m->HasFallen()) << m->GetGameObject()->Name();
        EXPECT_EQ(StateOf(m), CharacterState::FALL);
        EXPECT_LT(m->GetTransform().Position().y, -5.0f) << m->GetGameObject()->Name() << " is down the pit";
    }
    EXPECT_LT(mine->RopeConnect()->GetTransform().Position().y, 0.0f);
    EXPECT_EQ(Count(SoundType::SFX_Fall), 5);
    EXPECT_EQ(Count(SoundType::SFX_Tug_Character_Drop), 5) << "each lands on the pit floor";
    for (const CharacterBehavior* m : rival->Players()) {
        EXPECT_EQ(StateOf(m), CharacterState::DANCE);
        EXPECT_NEAR(m->GetTransform().Position().y, 0.0f, 0.05f) << "the winners keep their footing";
    }
    EXPECT_EQ(battle->GetTransform().Position(), battleAt) << "the rope stopped with the game";
}

TEST_F(TugArena, TheRopeDragsTheFrontMemberOverTheEdgeAndTheSecondFallCollapsesTheTeam) {
    AddUsualArena();
    Build();
    controller->StartGame();
    CharacterBehavior* front = mine->Players()[0];
    // Shared by both loops: 600 frames for the first fall and 900 in total for the collapse.
    int frames = 0;
    while (front->IsAlive() && frames++ < 600) rt.StepFrames(1);
    EXPECT_TRUE(front->HasFallen());
    EXPECT_FALSE(controller->IsGameOver()) << "one member down is not a collapse";
    // Nobody taps, so the displacement is negative and its sign is turned. The front member starts
    // kFrontGap from the edge, and its capsule reaches the edge one radius sooner.
    EXPECT_NEAR(-controller->Displacement(), Arena::kFrontGap - Arena::kRadius, 0.1f)
        << "when its capsule meets the edge";
    while (!controller->IsGameOver() && frames++ < 900) rt.StepFrames(1);
    EXPECT_EQ(loses, 1);
    EXPECT_FALSE(controller->Player()->IsAlive()) << "the player, second in line, went over";
    // The second member stands one kSpacing farther back, so the rope has to move that much more.
    EXPECT_NEAR(-controller->Displacement(), Arena::kFrontGap + Arena::kSpacing - Arena::kRadius, 0.1f);
}

TEST_F(TugArena, WhenTheLineAndACollapseMeetInOneFrameOneResultIsTaken) {
    AddGround();
    AddFinishLines();
    mine = AddTeam(true, 5, 1);
    // The rival front member meets the edge just as the marker meets the ally line: the
    // marker's box (0.1) meets the line's (0.15) at kFinish - 0.25 of displacement.
    const float meet = Arena::kFinish - 0.25f;
    // The team has four, so its first fall is already a collapse. The front gap of meet + kRadius
    // brings the capsule to the edge at a displacement of exactly meet, where the marker touches
    // the line.
    rival = AddTeam(false, 4, -1, meet + Arena::kRadius);
    int winFrame = -1;
    int eliminateFrame = -1;
    int frame = 0;
    // The address of the local serves as the subscriber's key, and the lambda writes to locals by
    // reference, so both subscriptions must be removed before the test returns.
    MiniGame::EventManager::OnGameWin.Subscribe(&winFrame, [&] { winFrame = frame; });
    MiniGame::EventManager::OnPlayerEliminate.Subscribe(&eliminateFrame, [&](PlayerBase*) {
        // Keeps only the first elimination, since the collapse announces the rest of the team as
        // well.
        if (eliminateFrame < 0) eliminateFrame = frame;
    });
    Build();
    controller->StartGame();
    while (!controller->IsGameOver() && frame < 900) {
        if (frame % 10 == 0) controller->AddPullForce();
        // Counted before the step, so both handlers record the number of the frame being run.
        ++frame;
        rt.StepFrames(1);
    }
    // Gives a second result time to show up before the counters are read.
    rt.StepSeconds(1.0f);
    MiniGame::EventManager::OnGameWin.Unsubscribe(&winFrame);
    MiniGame::EventManager::OnPlayerEliminate.Unsubscribe(&eliminateFrame);
    EXPECT_EQ(winFrame, eliminateFrame) << "both endings came in one frame";
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(loses, 0);
    EXPECT_EQ(overs, 1);
    // One pull can come from the result and one from the collapse, so two is the most allowed
    // whichever ending is handled first.
    EXPECT_LE(rival->PullsStarted(), 2);
}

}  // namespace
}  // namespace tow_test
