// The game's panels: the jump button that starts the game on its first press and jumps, the
// one-time support button (or B) that fades in the bridges and hides the jump markers, and
// the finish counter.
#include "Engine/Core/Input.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "GameAsset/MiniGames/TheFloorIsLava/SupportBridge.h"
#include "GameAsset/MiniGames/TheFloorIsLava/UI/PanelControl.h"
#include "GameAsset/MiniGames/TheFloorIsLava/UI/PanelInfo.h"
#include "LavaTestKit.h"

namespace lava_test {
namespace {

// Drives both panels on a course built in code. Each test first places runners or ground, then
// calls AddPanels, then Build, and only after that presses buttons, raises events or steps time.
// AddPanels wires the objects that the panels show, hide or write to, and AddBridgePiece hangs
// pieces under the shared bridges object for the support to reveal. The checks read the results
// from the controller, the map, the sound counts and the wired objects.
class LavaPanels : public LavaCourse {
protected:
    // Passes each child to its panel through a setter, so the objects must exist before the setter
    // runs. The tests call this before Build, so both panels are fully wired by then.
    void AddPanels() {
        auto* panelObject = engine::GameObject::Create("PanelControl", root);
        panelObject->AddComponent<engine::RectTransform>();
        panel = panelObject->AddComponent<PanelControl>();
        tutorial = engine::GameObject::Create("Tutorial", panelObject);
        panel->SetTutorial(tutorial);
        auto* buttonObject = engine::GameObject::Create("ButtonSupport", panelObject);
        buttonObject->AddComponent<engine::RectTransform>();
        buttonObject->AddComponent<engine::Image>();
        support = buttonObject->AddComponent<engine::Button>();
        panel->SetSupportBt(support);

        auto* infoObject = engine::GameObject::Create("PanelInfo", root);
        infoObject->AddComponent<engine::RectTransform>();
        info = infoObject->AddComponent<PanelInfo>();
        auto* label = engine::GameObject::Create("Places", infoObject);
        label->AddComponent<engine::RectTransform>();
        places = label->AddComponent<engine::Text>();
        info->SetPlayerFinishTxt(places);
    }

    // Makes the material inside the call, so two pieces of the same colour are not handed one
    // shared material. The mesh child is in place before SupportBridge is added to the parent.
    SupportBridge* AddBridgePiece(const std::string& name, const glm::vec4& color) {
        auto* piece = engine::GameObject::Create(name, bridges);
        piece->SetTag("Walkable");
        piece->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 0.2f, 3.0f});
        auto* mesh = engine::GameObject::Create("mesh", piece);
        mesh->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), engine::Material::Create(color));
        return piece->AddComponent<SupportBridge>();
    }

    // Plain handles to components held by the scene. They are null until AddPanels runs, so a test
    // must call it before using them.
    PanelControl* panel = nullptr;
    PanelInfo* info = nullptr;
    engine::GameObject* tutorial = nullptr;
    engine::Button* support = nullptr;
    engine::Text* places = nullptr;
};

TEST_F(LavaPanels, TheFirstJumpPressStartsTheGameAndJumpsLaterPressesOnlyJump) {
    AddPlatform("Ground", {0.0f, 0.0f, 0.0f}, {10.0f, 10.0f});
    UniversalTopDownPlayerController* player = AddPlayer({0.0f, 0.0f, 0.0f});
    AddPanels();
    Build(3);
    // Gives the player time to settle. The jump checks below mean nothing unless it stands on the
    // ground, hence ASSERT rather than EXPECT.
    rt.StepSeconds(1.0f);
    ASSERT_TRUE(player->IsOnGround);
    ASSERT_TRUE(tutorial->ActiveSelf());

    panel->OnClickJump();
    // No frame is stepped after the press, so the start, the hidden tutorial and the jump must all
    // happen inside the one call.
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(controller->IsGameStart());
    EXPECT_FALSE(tutorial->ActiveSelf());
    EXPECT_EQ(player->State(), MiniGame::PlayerState::JUMPING);
    EXPECT_EQ(Count(SoundType::Button), 0) << "the jump button makes no click";

    rt.StepSeconds(1.5f);
    ASSERT_TRUE(player->IsOnGround) << "landed";
    // Measured after landing, so the second jump's height is compared with a resting player and
    // not with the tail of the first jump.
    const float groundY = player->GetTransform().Position().y;
    panel->OnClickJump();
    rt.StepSeconds(0.2f);
    EXPECT_EQ(starts, 1) << "the game starts once";
    EXPECT_GT(player->GetTransform().Position().y, groundY + 0.3f) << "jumped again";
}

TEST_F(LavaPanels, TheSupportWorksOnceFadesTheBridgesInOverASecondAndHidesTheJumpMarkers) {
    AddRunner("Player", "Player");
    AddPanels();
    const glm::vec4 wood{0.7f, 0.5f, 0.3f, 1.0f};
    SupportBridge* a = AddBridgePiece("BridgeA", wood);
    SupportBridge* b = AddBridgePiece("BridgeB", wood);
    MoveDirection* edge = AddWaypoint("Edge", {0.0f, 0.0f, 2.0f});
    MoveDirection* landing = AddWaypoint("Landing", {0.0f, 0.0f, 5.0f});
    edge->AddJumpTarget(landing);
    Build(3);
    controller->StartGame();
    ASSERT_FALSE(map->BridgesActive());

    // B on the keyboard is the support button.
    engine::Input::InjectKey(engine::KeyCode::B, true);
    rt.StepFrames(1);
    // The key is released after one frame so that it does not stay held through the fade below.
    engine::Input::InjectKey(engine::KeyCode::B, false);
    EXPECT_TRUE(map->BridgesActive());
    EXPECT_TRUE(panel->SupportUsed());
    EXPECT_FALSE(support->Interactable());
    EXPECT_EQ(Count(SoundType::Button), 1);
    for (MoveDirection* waypoint : {edge, landing}) {
        EXPECT_FALSE(waypoint->EnableJump());
        for (auto* renderer : waypoint->GetGameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
            EXPECT_FALSE(renderer->Enabled()) << waypoint->GetGameObject()->Name() << "'s marker still shows";
    }

    // Each piece fades in on its own material, from clear to its colour, in 1 s.
    ASSERT_TRUE(a->Material() && b->Material());
    // Compares the material pointers, not the colours, which are equal by design.
    EXPECT_NE(a->Material(), b->Material());
    EXPECT_LT(a->Material()->Color.a, 0.1f);
    rt.StepSeconds(0.5f);
    EXPECT_GT(a->Material()->Color.a, 0.2f);
    EXPECT_LT(a->Material()->Color.a, 0.99f);
    // The steps add up to 1.1 s, past the 1 s fade, so the colour can be compared exactly, alpha
    // included.
    rt.StepSeconds(0.6f);
    EXPECT_EQ(a->Material()->Color, wood);
    EXPECT_EQ(b->Material()->Color, wood);
    EXPECT_FALSE(a->Material()->Transparent) << "opaque again once faded in";

    // Once a game: the button and the key do nothing more.
    support->Press();
    // Calls the handler directly, past the button and its Interactable flag, so the panel itself
    // has to remember that the support was used.
    panel->OnClickSupportButton();
    EXPECT_EQ(Count(SoundType::Button), 1);
}

TEST_F(LavaPanels, TheFinishCounterShowsPlacesTakenOutOfTheLimitAndStopsAtTheLimit) {
    AddRunner("Player", "Player");
    std::vector<Runner*> bots;
    for (int i = 0; i < 3; ++i) bots.push_back(AddRunner("Bot" + std::to_string(i)));
    AddPanels();
    Build(3);
    // Four runners are on the course, so the 3 is the limit of places and not the number of
    // runners.
    EXPECT_EQ(places->GetText(), "0/3");
    controller->StartGame();
    // The text is read straight after each finish with no frame between, so the counter has to
    // follow the event and not wait for an update.
    bots[0]->FinishChallenge();
    EXPECT_EQ(places->GetText(), "1/3");
    bots[1]->FinishChallenge();
    bots[2]->FinishChallenge();
    EXPECT_EQ(places->GetText(), "3/3");
    // A finish reported after the limit changes neither the count nor the board.
    MiniGame::EventManager::OnPlayerFinishChallenge.Raise(bots[0]);
    EXPECT_EQ(places->GetText(), "3/3");
    EXPECT_EQ(controller->TotalPlayerFinish(), 3);
}

}  // namespace
}  // namespace lava_test
