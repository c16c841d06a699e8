#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "GameAsset/Home/HomeManager.h"
#include "GameAsset/Home/HomeTestKit.h"
#include "MyLib/SoundManager/SoundManager.h"

using namespace hometest;

namespace {

class HomeManagerTest : public HomeFixture {};

// Everything the home scene's start promises, after a visit to a game left the app at
// time scale 0, a game selected and multi-touch on.
TEST_F(HomeManagerTest, StartShowsTheSavedSkinLoopsHomeMusicAndResetsTheGameState) {
    Data->PlayerData()->SelectedSkinID = 2;
    Game->SelectGame(MiniGameMode::TUG_OF_WAR);
    engine::Time::SetTimeScale(0.0f);
    engine::Input::SetMultiTouchEnabled(true);

    std::vector<std::string> sound;
    std::function<bool()> keepLooping;
    SoundManager::StopAllAudio.Subscribe(this, [&] { sound.push_back("stop all"); });
    SoundManager::PlayAudioLoop.Subscribe(this, [&](SoundType type, std::function<bool()> condition) {
        sound.push_back(std::string("loop ") + ToString(type));
        keepLooping = std::move(condition);
    });

    OpenHome();
    SoundManager::StopAllAudio.Unsubscribe(this);
    SoundManager::PlayAudioLoop.Unsubscribe(this);

    HomeManager* home = HomeManager::Instance();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->OnScreenPlayer(), nullptr);
    EXPECT_EQ(home->OnScreenPlayer()->GetGameObject()->GetTransform().Parent(), &Home.Spawn->GetTransform());
    EXPECT_EQ(home->CharacterPool().count(2), 1u);
    EXPECT_EQ(sound, (std::vector<std::string>{"stop all", "loop Music_Home"}));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Game->GetGameMode(), "NONE");
    EXPECT_EQ(Game->GetGameLevel(), "0");
    EXPECT_FALSE(engine::Input::MultiTouchEnabled());

    // The music loops only while this visit's manager exists.
    ASSERT_TRUE(keepLooping);
    EXPECT_TRUE(keepLooping());
    engine::SceneManager::LoadSceneAsync("H_MiniGame", engine::LoadSceneMode::Single);
    Rt().StepFrames(3);
    EXPECT_EQ(HomeManager::Instance(), nullptr);
    EXPECT_FALSE(keepLooping());
}

// Equipping A, then B, then A again shows A's first instance again; one hidden instance per
// skin stays in the pool.
TEST_F(HomeManagerTest, DisplaySkinReusesThePooledInstanceOfASkin) {
    OpenHome();
    HomeManager* home = HomeManager::Instance();
    CharacterAnimController* first = home->OnScreenPlayer();
    ASSERT_NE(first, nullptr);

    home->DisplaySkin(Skins->GetSkin(2));
    CharacterAnimController* second = home->OnScreenPlayer();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());

    home->DisplaySkin(Skins->GetSkin(1));
    EXPECT_EQ(home->OnScreenPlayer(), first);
    EXPECT_TRUE(first->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(second->GetGameObject()->ActiveSelf());
    EXPECT_EQ(home->CharacterPool().size(), 2u);
    EXPECT_EQ(Home.Spawn->Children().size(), 2u);
}

// A catalog entry whose template is missing is reported and leaves no chicken, rather than
// crashing or keeping the previous skin on screen.
TEST_F(HomeManagerTest, ASkinWithoutTemplateIsLoggedAndShowsNothing) {
    OpenHome();
    HomeManager* home = HomeManager::Instance();
    CharacterAnimController* first = home->OnScreenPlayer();
    const SkinInfo broken(9, "Broken", "H_No_Such_Skin", 0, true);

    engine::LogCapture log;
    home->DisplaySkin(&broken);
    EXPECT_TRUE(log.Contains("H_No_Such_Skin"));
    EXPECT_EQ(home->OnScreenPlayer(), nullptr);
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
    EXPECT_EQ(home->CharacterPool().count(9), 0u);
}

}  // namespace
