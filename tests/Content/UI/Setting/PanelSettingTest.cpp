/*
 * Launches the game on a save file, opens the settings panel and presses its buttons, then checks
 * what reached the mixer, the haptic setting, the captions and the layout. A helper object stands
 * for one run of the game: building it opens the save and goes through the launch scene, and
 * destroying it closes the save, so a test can restart the game on the same file. The panel has to
 * be opened before its buttons are looked up. Mixer levels and haptics are also read before
 * opening, to show that start-up itself applied the saved values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Content/Game.h"
#include "Content/Scenes/SceneNames.h"
#include "Content/UI/Kit/UIKit.h"
#include "Content/UI/Setting/PanelSettingBuilder.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Save/SaveStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UI.h"
#include "Korvo3rd/Ads/Privacy/ButtonPrivacyOption.h"
#include "Korvo3rd/Ads/Privacy/GoogleMobileAdsConsentController.h"
#include "MyLib/Setting/PanelSetting.h"
#include "MyLib/Setting/ToggleSoundHapticButton.h"
#include "MyLib/SoundManager/SoundManager.h"
#include "MyLib/UI/UIManager/UIManager.h"
#include "MyLib/Util/HapticManager.h"
#include "Platform/Doubles/ScriptedConsent.h"
#include "Platform/Settings/ServiceHub.h"
#include "Support/TempDir.h"

namespace {

/// The game as it starts (launch scene: sound manager, start-up switches), on a save file,
/// with the settings panel built under a UIManager the way the home and mini-game scenes do.
class Launched {
public:
    // The save is opened first because the launch scene applies the saved switches. The check is
    // an EXPECT since a fatal gtest assertion returns from the function, which a constructor does
    // not allow.
    explicit Launched(const std::filesystem::path& saveFile) {
        EXPECT_TRUE(engine::SaveStore::Open(saveFile));
        content::RegisterContent();
        engine::SceneManager::LoadScene(content::kLaunchScene);
        Rt.StepFrames(3);
        // The builder captures this object and fills Panel and Later, so it must run while this
        // run is alive; it is instantiated just below.
        engine::Templates::Register("TestSettingsCanvas", [this](engine::GameObject& root) {
            root.AddComponent<engine::Canvas>();
            root.AddComponent<UIManager>();
            Panel = content::BuildPanelSetting(&root);
            // A screen built after the settings panel, covering the whole canvas.
            Later = engine::GameObject::Create("PanelBuiltLater", &root);
            engine::RectTransform::Of(Later)->Stretch();
            Later->AddComponent<engine::Image>();
        });
        // Kept across loads, so the loading screen's move to home leaves it in place.
        engine::GameObject::DontDestroyOnLoad(engine::Templates::Instantiate("TestSettingsCanvas"));
        Rt.StepFrames(1);
    }
    // Closing releases the file for the next run in the same test. This body executes before the
    // members are destroyed, so the runtime still exists at that point.
    ~Launched() { engine::SaveStore::Close(); }

    // Half a second lets the show animation finish, so buttons are at their final place when a
    // test looks them up.
    void Open() {
        UIManager::Instance()->Show<PanelSetting>();
        Rt.StepSeconds(0.5f);
    }
    // The odd starting value is no real level: if the lookup left it untouched, an equality check
    // against silence or the authored level would fail.
    float Param(const char* name) const {
        float db = 1234.0f;
        SoundManager::Instance()->Mixer()->GetFloat(name, db);
        return db;
    }
    // Counts busy players rather than reporting yes or no, so a test can demand exactly one more
    // click than before.
    int ButtonClicksPlaying() const {
        int n = 0;
        for (const auto& player : SoundManager::Instance()->AudioSourceObjects()) {
            if (player && player->IsBusy() && player->SourceSoundType() == SoundType::Button) ++n;
        }
        return n;
    }
    // Null when the button can't be found or carries no switch component, so callers can assert on
    // the result.
    ToggleSoundHapticButton* Switch(const char* handler) const {
        engine::Button* button = engine::UI::FindButton(handler);
        return button ? button->GetComponent<ToggleSoundHapticButton>() : nullptr;
    }

    // Declared first and so destroyed last. The two pointers below own nothing and refer to
    // objects in the scene.
    engine::Runtime Rt;
    PanelSetting* Panel = nullptr;
    engine::GameObject* Later = nullptr;
};

// Both runs share one process; the inner scope ends the first, so the second has to read the
// switch from the file.
TEST(PanelSettingTest, MusicSwitchedOffStaysOffAndSilentAfterARestart) {
    testsupport::TempDir dir;
    float authoredMusic = 0.0f;
    {
        Launched game(dir / "save.db");
        // Taken before the switch is touched, as the reference for the last check. It must lie
        // above silence, or switching off would change nothing measurable.
        authoredMusic = game.Param("Music");
        ASSERT_GT(authoredMusic, engine::AudioMixer::kSilentDb);
        game.Open();
        ASSERT_TRUE(game.Panel->GetGameObject()->ActiveSelf());
        ToggleSoundHapticButton* music = game.Switch(content::kToggleMusicHandler);
        ASSERT_NE(music, nullptr);
        EXPECT_TRUE(music->IsOn());
        ASSERT_TRUE(engine::UI::FindButton(content::kToggleMusicHandler)->Press());
        EXPECT_FALSE(music->IsOn());
        EXPECT_FLOAT_EQ(game.Param("Music"), engine::AudioMixer::kSilentDb);
    }
    // A new run on the same file: start-up applies the switch before anything plays.
    Launched game(dir / "save.db");
    // Checked before the panel opens, so the silence comes from start-up and not from the panel's
    // own switches.
    EXPECT_FLOAT_EQ(game.Param("Music"), engine::AudioMixer::kSilentDb);
    EXPECT_GT(game.Param("Sound"), engine::AudioMixer::kSilentDb) << "the other group is untouched";
    game.Open();
    ToggleSoundHapticButton* music = game.Switch(content::kToggleMusicHandler);
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->IsOn());
    EXPECT_TRUE(game.Switch(content::kToggleSoundHandler)->IsOn());
    // Back on: the group returns to its authored level.
    engine::UI::FindButton(content::kToggleMusicHandler)->Press();
    EXPECT_FLOAT_EQ(game.Param("Music"), authoredMusic);
}

TEST(PanelSettingTest, EverySwitchAndTheCloseButtonClick) {
    testsupport::TempDir dir;
    Launched game(dir / "save.db");
    game.Open();
    for (const char* handler : {content::kToggleMusicHandler, content::kToggleHapticHandler,
                                content::kToggleMasterSoundHandler, content::kToggleSoundHandler}) {
        SCOPED_TRACE(handler);
        // Measured anew for each switch; with no click left over it is 0 and the press must make
        // it 1.
        const int before = game.ButtonClicksPlaying();
        engine::Button* button = engine::UI::FindButton(handler);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->Press());
        // Switching sound effects off mutes the click's group, but the click is still played.
        EXPECT_EQ(game.ButtonClicksPlaying(), before + 1);
        game.Rt.StepSeconds(1.0f);  // the click ends and frees its player
    }
    // The loop has toggled haptics, which are set through static calls, so they are turned on
    // again rather than left for later tests.
    HapticManager::SetHaptic(true);
    engine::Button* close = engine::UI::FindButton(content::kCloseSettingHandler);
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->Press());
    // Exactly one, because the last pass of the loop waited for its own click to end.
    EXPECT_EQ(game.ButtonClicksPlaying(), 1);
    game.Rt.StepSeconds(1.0f);
    EXPECT_FALSE(game.Panel->GetGameObject()->ActiveSelf()) << "closed after its hide animation";
}

TEST(PanelSettingTest, OpensOverTheScreensBuiltAfterIt) {
    testsupport::TempDir dir;
    Launched game(dir / "save.db");
    game.Open();
    engine::GameObject* track = game.Switch(content::kToggleMusicHandler)->GetGameObject();
    const auto centre = engine::UI::ScreenCenter(track);
    ASSERT_TRUE(centre.has_value());
    engine::GameObject* hit = engine::UI::FindAt(*centre);
    ASSERT_NE(hit, nullptr);
    // The touch may land on the track or on a direct child such as the knob. The full-canvas image
    // built later is neither, so it would fail here if it were still on top.
    EXPECT_TRUE(hit == track || hit->GetTransform().Parent() == &track->GetTransform()) << hit->Name();
}

TEST(PanelSettingTest, KnobSitsOnTheSideOfTheSavedStateWhenThePanelFirstOpens) {
    testsupport::TempDir dir;
    {
        EXPECT_TRUE(engine::SaveStore::Open(dir / "save.db"));
        // Written and closed before launch, so the run finds haptics off in the file, while music
        // has no saved value and uses its default.
        engine::SaveStore::SetBool("Haptic", false);
        engine::SaveStore::Close();
    }
    Launched game(dir / "save.db");
    EXPECT_FALSE(HapticManager::IsHapticOn()) << "applied at start-up";
    game.Open();
    ToggleSoundHapticButton* haptic = game.Switch(content::kToggleHapticHandler);
    ToggleSoundHapticButton* music = game.Switch(content::kToggleMusicHandler);
    ASSERT_NE(haptic, nullptr);
    ASSERT_NE(music, nullptr);
    // The knob's offset from its anchor: negative is the left, off side and positive the right, on
    // side.
    auto knobX = [](ToggleSoundHapticButton* toggle) {
        return engine::RectTransform::Of(toggle->GetGameObject()->FindChild("Handle"))->AnchoredPosition().x;
    };
    EXPECT_LT(knobX(haptic), 0.0f);
    EXPECT_GT(knobX(music), 0.0f);
    EXPECT_FALSE(haptic->GetGameObject()->FindChild("TxtOn")->ActiveSelf());
    EXPECT_TRUE(haptic->GetGameObject()->FindChild("TxtOff")->ActiveSelf());
    HapticManager::SetHaptic(true);
}

// The frame counter's button gets its handler after it is made: a tap toggles the counter
// and its caption (an empty first listener once threw on that tap).
TEST(PanelSettingTest, FrameCounterButtonTogglesItsCaption) {
    testsupport::TempDir dir;
    Launched game(dir / "save.db");
    game.Open();
    engine::Button* counter = engine::UI::FindButton("OnClickFrameCounter");
    ASSERT_NE(counter, nullptr);
    auto* caption = counter->GetGameObject()->GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(caption, nullptr);
    // Held as a copy, so it keeps the old caption after the press changes the text.
    const std::string before = caption->GetText();
    ASSERT_NO_THROW(counter->Press());
    EXPECT_NE(caption->GetText(), before);
    ASSERT_NO_THROW(counter->Press());
    EXPECT_EQ(caption->GetText(), before);
}

// The privacy button is on the panel only while the consent service asks for the entry, and
// follows it while the panel is open; YOUR DATA makes room for it and is centred alone.
TEST(PanelSettingTest, PrivacyButtonFollowsTheConsentService) {
    testsupport::TempDir dir;
    auto service = std::make_unique<platform::doubles::ScriptedConsent>();
    // The hub takes ownership on the next line; this plain pointer lets the test change the
    // answers later and is valid only until the hub drops the service.
    platform::doubles::ScriptedConsent* consent = service.get();
    platform::ServiceHub::SetConsent(std::move(service));
    Launched game(dir / "save.db");
    engine::GameObject* holder = engine::GameObject::Create("Consent");
    engine::GameObject::DontDestroyOnLoad(holder);
    // The test drives this controller itself: changing the service's flag is followed by an update
    // call that brings the panel in line.
    auto* controller = holder->AddComponent<Korvo::GoogleMobileAds::GoogleMobileAdsConsentController>();
    game.Rt.StepFrames(1);
    auto yourDataX = [] {
        engine::Button* data = engine::UI::FindButton("OnClickYourData");
        // A missing button gives 999, which fails both the centred check (0) and the moved-left
        // check (below 0).
        return data ? engine::RectTransform::Of(data->GetGameObject())->AnchoredPosition().x : 999.0f;
    };
    game.Open();
    EXPECT_EQ(engine::UI::FindButton(Korvo::GoogleMobileAds::ButtonPrivacyOption::kHandler), nullptr);
    EXPECT_FLOAT_EQ(yourDataX(), 0.0f);

    consent->PrivacyOptionsRequired = true;
    controller->UpdatePrivacyButton();
    engine::Button* privacy = engine::UI::FindButton(Korvo::GoogleMobileAds::ButtonPrivacyOption::kHandler);
    ASSERT_NE(privacy, nullptr);
    EXPECT_GT(engine::RectTransform::Of(privacy->GetGameObject())->AnchoredPosition().x, 0.0f);
    EXPECT_LT(yourDataX(), 0.0f);

    consent->PrivacyOptionsRequired = false;
    controller->UpdatePrivacyButton();
    EXPECT_EQ(engine::UI::FindButton(Korvo::GoogleMobileAds::ButtonPrivacyOption::kHandler), nullptr);
    EXPECT_FLOAT_EQ(yourDataX(), 0.0f);
    // Puts the hub back so the scripted service does not carry over into other tests.
    platform::ServiceHub::Reset();
}

}  // namespace
