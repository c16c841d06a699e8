// The panels: the tap area and keys (the first tap hides the tutorial, starts and pulls; taps
// after the end do nothing), the energy drink taken once, and the bar with its tense band,
// its two rope loops and its refusal of a start distance of 0.
#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/UI/PointerEventArea.h"
#include "Engine/UI/Text.h"
#include "GameAsset/MiniGames/TugOfWar/UI/PanelControl.h"
#include "GameAsset/MiniGames/TugOfWar/UI/PanelInfo.h"
#include "Platform/Haptics/Haptics.h"
#include "TugOfWarTestKit.h"

namespace tow_test {
namespace {

// Tests the two panels of the rope game separately: MakeControl builds the one that takes input
// and MakeInfo the one that shows the bar. A test sets up the arena first, then the panel it
// needs, then calls Build, since the panels are wired to arena objects and must be complete by
// then. Input goes through Tap, injected keys or the panel's own methods, and its effect is read
// from the shared controller. Haptic ticks are counted by a backend that the fixture swaps in for
// each test.
class Panels : public TugArena {
protected:
    void SetUp() override {
        TugArena::SetUp();
        // The lambda counts each haptic call whatever its two values are. It captures the fixture,
        // so it must not outlive the test.
        platform::HapticController::SetBackend([this](float, float) { ++haptics; });
    }
    // Drops the backend before the base teardown. Left in place, it would point at a destroyed
    // fixture when the next haptic call came.
    void TearDown() override {
        platform::HapticController::SetBackend(nullptr);
        TugArena::TearDown();
    }

    void MakeControl() {
        auto* object = engine::GameObject::Create("PanelControl", root);
        engine::RectTransform::Of(object);
        tutorial = engine::GameObject::Create("Tutorial", object);
        drink = engine::GameObject::Create("ButtonEnergyDrink", object);
        tapArea = engine::GameObject::Create("TapArea", object)->AddComponent<engine::PointerEventArea>();
        control = object->AddComponent<PanelControl>();
        control->SetTutorial(tutorial);
        control->SetBtEnergyDrink(drink);
        control->SetTapArea(tapArea);
    }

    // Uses myDeadZone, so the ground must already have been added.
    void MakeInfo() {
        auto* object = engine::GameObject::Create("PanelInfo", root);
        background = engine::RectTransform::Of(engine::GameObject::Create("ProgressBG", object));
        // The width of 800 sets the numbers in the tests: the marker's full travel is 400 to each
        // side, and the calm band ends at a quarter of the width, 200.
        background->SetSizeDelta({800.0f, 60.0f});
        marker = engine::RectTransform::Of(engine::GameObject::Create("Marker", background->GetGameObject()));
        // Deliberately off centre, so a marker found at 0,0 later proves that the panel moved it
        // there.
        marker->SetAnchoredPosition({123.0f, 45.0f});
        warning = engine::GameObject::Create("Tense", object);
        warning->SetActive(false);
        count = engine::GameObject::Create("Count", object)->AddComponent<engine::Text>();
        info = object->AddComponent<PanelInfo>();
        info->SetProgressBG(background);
        info->SetProgressBar(marker);
        info->SetDeadZone(myDeadZone);
        info->SetTenseWarning(warning);
        info->SetPlayerCountTxt(count);
    }

    // Raises the area's event directly with default pointer data, so a tap needs no screen
    // position and its handlers have run when the call returns.
    void Tap() { tapArea->OnDown.Raise(engine::PointerEventData{}); }

    engine::GameObject* tutorial = nullptr;
    engine::GameObject* drink = nullptr;
    engine::PointerEventArea* tapArea = nullptr;
    PanelControl* control = nullptr;
    engine::RectTransform* background = nullptr;
    engine::RectTransform* marker = nullptr;
    engine::GameObject* warning = nullptr;
    engine::Text* count = nullptr;
    PanelInfo* info = nullptr;
    int haptics = 0;
};

TEST_F(Panels, TheFirstTapHidesTheTutorialStartsTheGameAndPullsAndEveryTapTicks) {
    AddUsualArena();
    MakeControl();
    Build();
    EXPECT_TRUE(control->TutorialVisible());
    EXPECT_FALSE(controller->IsGameStart());
    Tap();
    EXPECT_FALSE(tutorial->ActiveSelf());
    EXPECT_TRUE(controller->IsGameStart());
    // No time passes between the taps, so the rival pull takes nothing off and the values are
    // exact: 0.5 after one tap, 1.0 after two.
    EXPECT_FLOAT_EQ(controller->Direction(), 0.5f) << "the first tap pulls too";
    EXPECT_EQ(haptics, 1);
    EXPECT_EQ(Count(SoundType::SFX_Game_Start), 1);
    Tap();
    EXPECT_FLOAT_EQ(controller->Direction(), 1.0f);
    EXPECT_EQ(haptics, 2);
    EXPECT_EQ(Count(SoundType::SFX_Game_Start), 1) << "started once";
}

TEST_F(Panels, SpaceTapsAndEDrinksFromTheKeyboard) {
    AddUsualArena();
    MakeControl();
    Build();
    engine::Input::InjectKey(engine::KeyCode::Space, true);
    rt.StepFrames(1);
    engine::Input::InjectKey(engine::KeyCode::Space, false);
    EXPECT_TRUE(controller->IsGameStart());
    // The frame that reads the key may also apply the rival pull, so the speed may be a little
    // under the 0.5 of a tap.
    EXPECT_GT(controller->Direction(), 0.4f);
    engine::Input::InjectKey(engine::KeyCode::E, true);
    rt.StepFrames(1);
    engine::Input::InjectKey(engine::KeyCode::E, false);
    rt.StepFrames(1);
    EXPECT_FLOAT_EQ(controller->PowerMultiply(), 1.5f);
    EXPECT_TRUE(control->EnergyDrinkUsed());
}

TEST_F(Panels, TheEnergyDrinkIsTakenOnceAndItsButtonHides) {
    AddUsualArena();
    MakeControl();
    Build();
    control->OnClickEnergyDrink();
    EXPECT_FLOAT_EQ(controller->PowerMultiply(), 1.5f);
    EXPECT_FALSE(drink->ActiveSelf());
    EXPECT_EQ(Count(SoundType::Button), 1);
    for (int i = 0; i < 5; ++i) control->OnClickEnergyDrink();
    // A second drink that counted would give 1.5 * 1.5 = 2.25.
    EXPECT_FLOAT_EQ(controller->PowerMultiply(), 1.5f) << "pressing again grows nothing";
    EXPECT_EQ(Count(SoundType::Button), 1);
    Tap();
    // This tap also starts the game, and adds 0.5 * 1.5 = 0.75.
    EXPECT_FLOAT_EQ(controller->Direction(), 0.75f) << "every later tap 1.5 times stronger";
}

TEST_F(Panels, TapsAfterTheGameIsOverDoNothing) {
    AddUsualArena();
    MakeControl();
    Build();
    Tap();
    controller->GameLose();
    // Taken after the loss, so the tap and the drink below are the only things that could change
    // the values.
    const float direction = controller->Direction();
    const int ticks = haptics;
    Tap();
    control->OnClickEnergyDrink();
    EXPECT_EQ(controller->Direction(), direction);
    // No drink was taken before the end, so a multiplier still at 1 shows that the late one was
    // refused.
    EXPECT_FLOAT_EQ(controller->PowerMultiply(), 1.0f);
    EXPECT_EQ(haptics, ticks);
    EXPECT_FALSE(drink->ActiveSelf()) << "the drink leaves with the game";
}

TEST_F(Panels, TheMarkerStartsCentredAndFollowsThePlayersDistanceFromTheEdge) {
    AddUsualArena();
    MakeInfo();
    Build();
    EXPECT_EQ(marker->AnchoredPosition(), glm::vec2(0.0f)) << "centred at the start";
    EXPECT_EQ(count->GetText(), "12/12");
    const glm::vec3 player = controller->Player()->GetTransform().Position();
    // The danger point lies short of the dead zone's centre, on the player's side, by the capsule
    // radius plus 0.3. The last test uses the same offset to bring the start distance to 0.
    EXPECT_NEAR(info->EndPos().z, myDeadZone->GetTransform().Position().z - (Arena::kRadius + 0.3f), 1e-4f);
    EXPECT_NEAR(info->StartDistance(), glm::distance(player, info->EndPos()), 1e-4f);
    rt.StepSeconds(0.5f);
    EXPECT_EQ(marker->AnchoredPosition(), glm::vec2(0.0f)) << "still before the start";
    controller->StartGame();
    rt.StepSeconds(1.2f);
    const float distance = glm::distance(controller->Player()->GetTransform().Position(), info->EndPos());
    // The marker shows the change in distance as a share of the start distance, scaled to half the
    // bar's width. With a tenth of the distance lost, it stands at -0.1 * 400 = -40.
    const float expected = (distance - info->StartDistance()) / info->StartDistance() * 400.0f;
    EXPECT_LT(info->MarkerX(), -10.0f) << "the team slides toward the pit";
    EXPECT_NEAR(info->MarkerX(), expected, 1.0f);
    EXPECT_EQ(marker->AnchoredPosition().y, 0.0f);
}

TEST_F(Panels, TheStressLoopStartsOnLeavingTheCalmBandAndTheSteadyOneOnComingBack) {
    AddUsualArena();
    MakeInfo();
    Build();
    controller->StartGame();
    EXPECT_EQ(LoopCount(SoundType::SFX_Tug_Rope_Progress), 1) << "the steady creak from the start";
    // One counter limits both loops: up to 600 frames to leave the band, and 900 in total to come
    // back, so a bar that never changes fails the test instead of hanging it.
    int frames = 0;
    while (!info->IsTense() && frames++ < 600) rt.StepFrames(1);
    ASSERT_TRUE(info->IsTense());
    // The band ends at -0.25 * 800 = -200. The marker is read on the first tense frame, so it can
    // be past that only by one frame's travel, allowed here as 12.
    EXPECT_LT(info->MarkerX(), -0.25f * 800.0f);
    EXPECT_GT(info->MarkerX(), -0.25f * 800.0f - 12.0f) << "just past the band";
    EXPECT_TRUE(warning->ActiveSelf());
    EXPECT_EQ(LoopCount(SoundType::SFX_Tug_Rope_Stress), 1);
    rt.StepFrames(5);
    // Five more tense frames add no start, so the loop belongs to the change of state and not to
    // each frame.
    EXPECT_EQ(LoopCount(SoundType::SFX_Tug_Rope_Stress), 1) << "started once";
    // Pull back into the band.
    while (info->IsTense() && frames++ < 900) {
        // A tap every frame outweighs the rival pull, so the team moves back from the edge.
        controller->AddPullForce();
        rt.StepFrames(1);
    }
    ASSERT_FALSE(info->IsTense());
    EXPECT_FALSE(warning->ActiveSelf());
    // LoopCount counts starts: one with the game and one on coming back into the band.
    EXPECT_EQ(LoopCount(SoundType::SFX_Tug_Rope_Progress), 2);
    EXPECT_EQ(LoopCount(SoundType::SFX_Tug_Rope_Stress), 1);
    controller->GameWin();
    EXPECT_EQ(std::count(stopped.begin(), stopped.end(), SoundType::SFX_Tug_Rope_Progress), 1);
    EXPECT_EQ(std::count(stopped.begin(), stopped.end(), SoundType::SFX_Tug_Rope_Stress), 1);
    const float x = info->MarkerX();
    rt.StepSeconds(1.0f);
    EXPECT_EQ(info->MarkerX(), x) << "the bar stops with the game";
}

TEST_F(Panels, APlayerStartingAtTheDangerPointIsRefusedWithAnErrorNamingTheGame) {
    AddGround();
    mine = AddTeam(true, 5, 0);
    rival = AddTeam(false, 5);
    MakeInfo();
    // The dead zone moved so that the player stands exactly at its danger point.
    const glm::vec3 player = controller->Player()->GetTransform().Position();
    // The danger point is the dead zone's z less kRadius + 0.3, so adding the same amount puts it
    // on the player and makes the start distance 0, the divisor in the marker's formula.
    myDeadZone->GetTransform().SetPosition({player.x, player.y, player.z + Arena::kRadius + 0.3f});
    // Must exist before Build, because the refusal is logged while the arena is being built.
    engine::LogCapture log;
    Build();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TugOfWarTest")) << "names the template";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "start distance"));
    controller->StartGame();
    rt.StepSeconds(1.0f);
    // MakeInfo left the marker at 123,45, so it is centred even when the start distance is
    // refused.
    EXPECT_EQ(marker->AnchoredPosition(), glm::vec2(0.0f)) << "no division by zero: it stays centred";
    EXPECT_FALSE(info->IsTense());
}

}  // namespace
}  // namespace tow_test
