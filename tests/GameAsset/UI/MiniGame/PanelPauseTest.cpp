/*
 * Checks the pause panel inside a running mini-game: opening it from the navigation bar or with
 * Esc, closing it, and leaving for the home scene. The fixture's Start boots the services, the
 * persistent objects and the scene in that order, and the tests then call the panels' click
 * handlers directly. Pausing works by requests: the pause panel and the no-internet gate can both
 * hold the game, and time runs again once neither does. Going home logs an event, shows an advert
 * if one is ready, and loads the scene through the persistent scene loader.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/PersistentObjectsTestKit.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/MiniGames/MiniGameTestKit.h"
#include "GameAsset/Other/GlobalObject.h"
#include "GameAsset/UI/MiniGame/PanelNavigate.h"
#include "GameAsset/UI/MiniGame/PanelPause.h"
#include "Korvo3rd/NoInternet/Scripts/PanelNoInternet.h"
#include "Korvo3rd/RatingKorvo/PanelRating.h"
#include "Korvo3rd/ServicesFixture.h"
#include "MyLib/UI/UIManager/UIManager.h"
#include "MyLib/Util/EventManager.h"
#include "MyLib/Util/LoadSceneManager.h"

namespace {

// The two lists are matched by position: the first key belongs to the first value, so HOME loads
// PauseTest_Home and MINI_GAME loads PauseTest_MiniGame. Keep them in the same order and of the
// same length.
constexpr const char* kScenes = R"({"_sceneDictionary": {"keyData": ["HOME", "MINI_GAME"],
  "valueData": [{"SceneName": "PauseTest_Home"}, {"SceneName": "PauseTest_MiniGame"}]}})";

// The services over scripted doubles, the persistent game objects (scene loader, game
// manager with "Tug of war" selected, the connectivity gate), and a mini-game scene whose
// UIManager holds the navigation bar and the hidden pause panel beside a running game.
class PanelPauseTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The last field is the name of the game's template and must match the name registered at
        // the end of SetUp, or there is no game to start.
        catalog = std::make_shared<MiniGameContainerSO>(
            std::vector<MiniGameInfo>{{MiniGameMode::TUG_OF_WAR, "Tug of war", "", "PauseTest_Game"}});
        engine::SceneManager::RegisterScene(
            "PauseTest_Home", [](engine::Scene&) { engine::GameObject::Create("HomeManager"); });
        engine::SceneManager::RegisterScene("PauseTest_MiniGame", [](engine::Scene&) {
            auto* ui = engine::GameObject::Create("UIManager");
            ui->AddComponent<UIManager>();
            engine::GameObject::Create("PanelNavigate", ui)->AddComponent<PanelNavigate>();
            auto* pause = engine::GameObject::Create("PanelPause", ui);
            pause->AddComponent<PanelPause>();
            // The pause panel starts hidden, as in the game. UIManager must still find it while it
            // is inactive, since Pause() asks for it before it has been shown.
            pause->SetActive(false);
            engine::GameObject::Create("GamePlayManager")->AddComponent<GamePlayManager>();
        });
        engine::Templates::Register("PauseTest_Game", [](engine::GameObject& root) {
            root.AddComponent<TestMiniGameController>()->Configure(60.0f, true, true);
        });
    }

    // Boots everything up to a running game. The advert outcome is queued before any time is
    // stepped, because the first load happens during the second stepped below; an empty value
    // leaves the double's own default in place.
    void Start(std::optional<pd::LoadOutcome> interstitial) {
        Boot();
        PanelRating::SetIsCallShowRate(true);  // the rating gate lets interstitials through
        if (interstitial) Mediation->NextLoad(Format::Interstitial, *interstitial);

        // The global object is created inactive so that the gate can be attached first. Activating
        // it is the last step, when its parts are in place.
        GlobalObject* globalObject = AddInactiveGlobalObject(kScenes);
        engine::GameObject* global = globalObject->GetGameObject();
        gate = engine::GameObject::Create("PanelNoInternet", global)->AddComponent<PanelNoInternet>();
        gate->SetEnabled(false);  // driven by hand, not by the machine's network
        globalObject->SetPanelNoInternet(gate);
        global->SetActive(true);

        // The game manager has to exist with its mode selected before the scene loads, as the
        // scene's GamePlayManager starts the selected game.
        AddTestGameManager(catalog, MiniGameMode::TUG_OF_WAR);

        engine::SceneManager::LoadScene("PauseTest_MiniGame");
        Rt().StepSeconds(1.0f);  // consent, services start, first load, the game's first frames
        // A failed ASSERT in a helper leaves only the helper, so the calling test would still go
        // on after it.
        ASSERT_TRUE(Game());
        ASSERT_TRUE(Game()->IsGameStart());
    }

    // Null when the scene has no GamePlayManager, as in the home scene.
    MiniGameController* Game() const {
        GamePlayManager* flow = GamePlayManager::Instance();
        return flow ? flow->GameController() : nullptr;
    }
    // Pause and Navigate use the UIManager without a check, so call them only while the mini-game
    // scene is loaded.
    PanelPause* Pause() const { return UIManager::Instance()->Get<PanelPause>(); }
    PanelNavigate* Navigate() const { return UIManager::Instance()->Get<PanelNavigate>(); }
    bool PauseShown() const { return Pause()->GetGameObject()->ActiveSelf(); }
    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene()->Name(); }
    // One frame with the key down and one with it up, so that the next call counts as a new press
    // and not as a key still held.
    void PressEsc() {
        engine::Input::InjectKey(engine::KeyCode::Escape, true);
        Rt().StepFrames(1);
        engine::Input::InjectKey(engine::KeyCode::Escape, false);
        Rt().StepFrames(1);
    }

    std::shared_ptr<MiniGameContainerSO> catalog;
    PanelNoInternet* gate = nullptr;
};

TEST_F(PanelPauseTest, PauseButtonPausesExactlyWhileThePanelIsShown) {
    Start(std::nullopt);
    Navigate()->OnClickPause();
    EXPECT_TRUE(PauseShown());
    EXPECT_TRUE(Game()->GamePaused());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // GameTime is the time left, so it stands still during the pause and must be smaller than this
    // value once the game has run on.
    const float frozen = Game()->GameTime();
    Rt().StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(Game()->GameTime(), frozen);

    Pause()->OnClickClose();
    EXPECT_FALSE(PauseShown());
    EXPECT_FALSE(Game()->GamePaused());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    Rt().StepSeconds(1.0f);
    EXPECT_LT(Game()->GameTime(), frozen);
}

TEST_F(PanelPauseTest, ClosingThePauseKeepsTheGamePausedWhileTheNoInternetGateIsUp) {
    Start(std::nullopt);
    Navigate()->OnClickPause();
    // The game now has two reasons to be paused. Closing the panel takes back only its own
    // request, and hiding the gate takes back the last one, which is when the time scale returns
    // to 1.
    gate->OnShow();
    Pause()->OnClickClose();
    EXPECT_FALSE(PauseShown());
    EXPECT_TRUE(Game()->GamePaused());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    gate->OnHide();
    EXPECT_FALSE(Game()->GamePaused());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(PanelPauseTest, EscOpensThePauseWhileTheGameRunsAndTouchesAreFree) {
    Start(std::nullopt);
    Global::EventManager::BlockUIRaycast.Raise(true);  // the wait before a result panel
    PressEsc();
    EXPECT_FALSE(PauseShown());
    Global::EventManager::BlockUIRaycast.Raise(false);
    PressEsc();
    EXPECT_TRUE(PauseShown());
    EXPECT_TRUE(Game()->GamePaused());
    PressEsc();  // already paused: stays as it is
    EXPECT_TRUE(PauseShown());
    // A second request from the same panel would need a second close to undo, and the game would
    // stay frozen after the player closes the panel.
    EXPECT_EQ(Game()->PauseRequesterCount(), 1u);

    Pause()->OnClickClose();
    Rt().StepSeconds(1.0f);
    Game()->GameWin();
    // The game is over by now, so Esc has nothing to pause and must not open the panel over the
    // result.
    Rt().StepSeconds(MiniGameController::kResultPanelDelay + 0.5f);  // the result panel is up
    PressEsc();
    EXPECT_FALSE(PauseShown());
    EXPECT_FALSE(Game()->GamePaused());
}

// HomeBeforeAdvertCloses says whether the home scene is already there a few frames after the tap,
// which is so only when no advert holds it back.
struct HomeCase {
    const char* Name;
    pd::LoadOutcome Interstitial;
    bool HomeBeforeAdvertCloses;
};
// GoogleTest finds this overload by its name and prints the case name in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const HomeCase& c, std::ostream* os) {
    *os << c.Name;
}

class PanelPauseHome : public PanelPauseTest, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(PanelPauseHome, LogsTheHomeEventShowsTheBackHomeAdvertThenLoadsHome) {
    const HomeCase& c = GetParam();
    Start(c.Interstitial);
    // Set after Start, so the loads that Start waits for are not slowed down.
    Mediation->CallbackDelay = 0.5f;  // the advert stays up for half a second of real time
    Navigate()->OnClickPause();
    Pause()->OnClickHome();
    Pause()->OnClickHome();  // a second tap on the way out does nothing more

    EXPECT_EQ(Analytics->Named("game_Tug_of_war_home").size(), 1u);
    const bool advertShown = c.Interstitial == pd::LoadOutcome::Ready;
    EXPECT_EQ(Mediation->ShowCalls(Format::Interstitial), advertShown ? 1 : 0);
    if (advertShown) {
        EXPECT_EQ(Mediation->LastPlacement(), "Back_home");
    }
    // Three frames are shorter than the half second the advert stays up. With an advert the
    // mini-game is still the active scene here; without one, home has loaded. The full second
    // further down outlasts the advert in both cases.
    Rt().StepFrames(3);
    EXPECT_EQ(ActiveScene() == "PauseTest_Home", c.HomeBeforeAdvertCloses);
    Rt().StepSeconds(1.0f);
    EXPECT_EQ(ActiveScene(), "PauseTest_Home");
    // The abandoned game is a failed level for analytics only.
    const auto ends = Analytics->Named("level_end");
    ASSERT_EQ(ends.size(), 1u);
    bool failed = false;
    // The parameter holds the text "False", not a boolean. If it is missing altogether, failed
    // stays false and the check below catches it.
    for (const auto& p : ends[0].Parameters) {
        if (p.Name == "success") failed = std::get<std::string>(p.Value) == "False";
    }
    EXPECT_TRUE(failed);
    // A fresh MiniGameInfo is enough to read the count, because it belongs to the mode and not to
    // one object; the other fields can stay empty.
    EXPECT_EQ(MiniGameInfo(MiniGameMode::TUG_OF_WAR, "", "", "").LoseCount(), 0);
    // The game was left while paused, so the time scale must be put back or the home scene would
    // stand still.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelPauseHome,
                         ::testing::Values(HomeCase{"AdvertShown", pd::LoadOutcome::Ready, false},
                                           HomeCase{"NoAdvertReady", pd::LoadOutcome::NoFill, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PanelPauseTest, HomeWithoutASceneLoaderIsLoggedAndTheButtonStillWorks) {
    Start(std::nullopt);
    // Removed only after Start, once the mini-game scene is up, so only the way home is affected.
    GlobalObject::Instance()->SetLoadSceneManager(nullptr);
    Navigate()->OnClickPause();
    engine::LogCapture log;
    Pause()->OnClickHome();
    EXPECT_TRUE(log.Contains("no scene loader"));
    EXPECT_EQ(ActiveScene(), "PauseTest_MiniGame");
    Pause()->OnClickHome();  // the failed attempt did not lock the button
    // The event is logged before the missing loader is noticed, so each attempt counts. A
    // successful exit differs: there a second tap logs nothing.
    EXPECT_EQ(Analytics->Named("game_Tug_of_war_home").size(), 2u);
}

}  // namespace
