/*
 * Presses the settings switches for music, sound, haptics and master sound, and checks what each
 * one shows, saves and applies. MakeSwitch builds a switch from a template inside the running
 * sound fixture, one frame lets it take up its saved state, and ClickMe then flips it. The test
 * class records haptic ticks and sound toggle events, so a press can be followed from the button
 * to its effects. The last test covers the settings panel's own open and close events.
 */
#include "SoundFixture.h"
#include "Support/TempDir.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "MyLib/Setting/PanelSetting.h"
#include "MyLib/Setting/ToggleSoundHapticButton.h"
#include "MyLib/Util/HapticManager.h"
#include "Platform/Haptics/GamepadRumble.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Plain pointers into the scene; they are valid only while the Fixture whose runtime created the
// objects is alive.
struct Switch {
    ToggleSoundHapticButton* Button = nullptr;
    engine::RectTransform* Handle = nullptr;
    engine::Image* Knob = nullptr;
    engine::GameObject* OnLabel = nullptr;
    engine::GameObject* OffLabel = nullptr;
};

const engine::Sprite kOnSprite{11};
const engine::Sprite kOffSprite{22};

// A switch as the settings panel lays it out: knob at x 40 when on, -40 when off.
Switch MakeSwitch(TypeToogle type) {
    // Static so that the registered template, which can outlive this call, writes to storage that
    // still exists. Each call overwrites every pointer and returns a copy, so an earlier Switch
    // keeps its own values.
    static Switch made;
    engine::Templates::Register("TestSwitch", [type](engine::GameObject& root) {
        auto* handle = engine::GameObject::Create("Handle", &root);
        made.Handle = engine::RectTransform::Of(handle);
        // The height of 7 is deliberately not where the knob ends up: the tests expect y 0, which
        // shows that the switch sets both coordinates.
        made.Handle->SetAnchoredPosition({0.0f, 7.0f});
        made.Knob = handle->AddComponent<engine::Image>();
        made.OnLabel = engine::GameObject::Create("On", &root);
        made.OffLabel = engine::GameObject::Create("Off", &root);
        made.Button = root.AddComponent<ToggleSoundHapticButton>();
        // The type and the parts are set while the template is being built, before the switch sees
        // its first frame.
        made.Button->SetType(type);
        made.Button->Configure(made.Handle, {40.0f, -40.0f}, made.Knob, {made.OnLabel, made.OffLabel},
                               {kOnSprite, kOffSprite});
    });
    engine::Templates::Instantiate("TestSwitch");
    return made;
}

class ToggleSoundHapticTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The backend captures this test object, so TearDown has to remove it before the object
        // goes away.
        platform::HapticController::SetBackend([this](float strength, float) { Ticks.push_back(strength); });
        HapticManager::SetHaptic(true);
        SoundManager::ToggleMusic.Subscribe(this, [this](bool on) { Raised.push_back(std::string("Music:") + (on ? "on" : "off")); });
        SoundManager::ToggleSFX.Subscribe(this, [this](bool on) { Raised.push_back(std::string("Sound:") + (on ? "on" : "off")); });
    }
    void TearDown() override {
        platform::HapticController::SetBackend(nullptr);
        // The haptic setting is static and some tests leave it off, so it is switched back on for
        // whatever runs next.
        HapticManager::SetHaptic(true);
        SoundManager::ToggleMusic.Unsubscribe(this);
        SoundManager::ToggleSFX.Unsubscribe(this);
    }
    void ExpectShows(const Switch& s, bool on) {
        EXPECT_EQ(s.Button->IsOn(), on);
        EXPECT_EQ(s.OnLabel->ActiveSelf(), on);
        EXPECT_EQ(s.OffLabel->ActiveSelf(), !on);
        EXPECT_EQ(s.Knob->GetSprite().Texture, on ? kOnSprite.Texture : kOffSprite.Texture);
    }

    std::vector<float> Ticks;
    std::vector<std::string> Raised;
};

TEST_F(ToggleSoundHapticTest, WithNothingSavedEverySwitchShowsOnWithoutAnimation) {
    for (TypeToogle type : {TypeToogle::TooggleMusic, TypeToogle::ToogleSound, TypeToogle::ToogleHapic,
                            TypeToogle::ToogleMasterSound}) {
        SCOPED_TRACE(ToString(type));
        // A new fixture per type opens an empty in-memory store, so each switch starts with
        // nothing saved.
        soundtest::Fixture f;
        Switch s = MakeSwitch(type);
        f.Rt.StepFrames(1);
        ExpectShows(s, true);
        // Already at the full 40 after a single frame: the starting state is placed directly, and
        // only a press slides the knob.
        EXPECT_EQ(s.Handle->AnchoredPosition(), glm::vec2(40.0f, 0.0f));
    }
    EXPECT_TRUE(Ticks.empty());
    EXPECT_TRUE(Raised.empty());
}

TEST_F(ToggleSoundHapticTest, EachSwitchSavesItsKeyAndAppliesItsGroup) {
    const struct {
        TypeToogle Type;
        const char* Key;
        std::vector<std::string> Raised;
    } cases[] = {
        {TypeToogle::TooggleMusic, "Music", {"Music:off", "Music:on"}},
        {TypeToogle::ToogleSound, "Sound", {"Sound:off", "Sound:on"}},
        {TypeToogle::ToogleMasterSound, "Master_sound", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Key);
        // The recorded events belong to the test and not to the sound fixture, so they would
        // otherwise carry over from the previous case.
        Raised.clear();
        soundtest::Fixture f;
        Switch s = MakeSwitch(c.Type);
        f.Rt.StepFrames(1);
        s.Button->ClickMe();
        EXPECT_TRUE(engine::SaveStore::HasKey(c.Key));
        // The fallback is the opposite of the expected value, here and after the second press, so
        // only a value that was really stored can pass.
        EXPECT_FALSE(engine::SaveStore::GetBool(c.Key, true));
        ExpectShows(s, false);
        s.Button->ClickMe();
        EXPECT_TRUE(engine::SaveStore::GetBool(c.Key, false));
        ExpectShows(s, true);
        EXPECT_EQ(Raised, c.Raised);
        // The master flag is only saved: both groups stay at their authored volume.
        if (c.Type == TypeToogle::ToogleMasterSound) {
            EXPECT_FLOAT_EQ(f.Param("Music"), -3.0f);
            EXPECT_FLOAT_EQ(f.Param("Sound"), -5.0f);
        }
    }
}

TEST_F(ToggleSoundHapticTest, SwitchingSoundOffSilencesTheClickOfThatVeryPress) {
    soundtest::Fixture f;
    Switch s = MakeSwitch(TypeToogle::ToogleSound);
    f.Rt.StepFrames(1);
    s.Button->ClickMe();
    auto clicks = f.PlayersOf(SoundType::Button);
    // The click is still requested and takes a player; it is unheard because its group is already
    // at -80 dB, not because it was skipped.
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_FLOAT_EQ(f.Param("Sound"), -80.0f);
    EXPECT_FLOAT_EQ(clicks[0]->audioSource->EffectiveGain(), 0.0f);
    s.Button->ClickMe();
    EXPECT_FLOAT_EQ(f.Param("Sound"), -5.0f);
}

TEST_F(ToggleSoundHapticTest, HapticsOffGivesNoTickThenNothingPlaysUntilSwitchedOn) {
    soundtest::Fixture f;
    Switch s = MakeSwitch(TypeToogle::ToogleHapic);
    f.Rt.StepFrames(1);
    s.Button->ClickMe();
    // The press that turns haptics off gives no tick while the one that turns them on does, so the
    // new setting must be applied before the tick is asked for.
    EXPECT_TRUE(Ticks.empty());
    EXPECT_FALSE(engine::SaveStore::GetBool("Haptic", true));
    EXPECT_FALSE(HapticManager::Vibrate(HapticManager::Preset::HeavyImpact));
    EXPECT_TRUE(Ticks.empty());
    s.Button->ClickMe();
    ASSERT_EQ(Ticks.size(), 1u);  // the switch's own light tick
    EXPECT_TRUE(HapticManager::Vibrate(HapticManager::Preset::HeavyImpact));
    ASSERT_EQ(Ticks.size(), 2u);
    EXPECT_GT(Ticks[1], Ticks[0]) << "heavy impact is stronger than light";
}

TEST_F(ToggleSoundHapticTest, WithoutAGamepadPatternsStillPlayAndNothingComplains) {
    // No backend of the test's own: a desktop falls back to a gamepad, and there is none here.
    platform::HapticController::SetBackend(nullptr);
    engine::LogCapture log;
    // False confirms that there is no gamepad to rumble. Vibrate still returns true below, so its
    // result says that haptics are on, not that anything was felt.
    EXPECT_FALSE(platform::GamepadRumble::Rumble(0.5f, 0.1f));
    EXPECT_TRUE(HapticManager::Vibrate(HapticManager::Preset::LightImpact));
    EXPECT_TRUE(HapticManager::Vibrate(HapticManager::Preset::HeavyImpact));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    HapticManager::SetHaptic(false);
    EXPECT_FALSE(HapticManager::Vibrate(HapticManager::Preset::LightImpact));
}

TEST_F(ToggleSoundHapticTest, TheKnobSlidesOnRealTimeWhileTheGameIsPaused) {
    soundtest::Fixture f;
    Switch s = MakeSwitch(TypeToogle::TooggleMusic);
    f.Rt.StepFrames(1);
    engine::Time::SetTimeScale(0.0f);
    s.Button->ClickMe();
    // Step advances real time even at time scale 0. After 0.05 s the knob is still between 40 and
    // -40, and after a further 0.1 s it has arrived.
    f.Rt.Step(0.05f);
    const float midway = s.Handle->AnchoredPosition().x;
    EXPECT_LT(midway, 40.0f);
    EXPECT_GT(midway, -40.0f);
    f.Rt.StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(s.Handle->AnchoredPosition().x, -40.0f);
    // A quick double press ends where the last press points.
    s.Button->ClickMe();
    f.Rt.Step(0.03f);
    // The switch is off at -40. The first press sends the knob towards 40, and 0.03 s later this
    // one turns it back, so the new slide must replace the unfinished one for it to end at -40.
    s.Button->ClickMe();
    f.Rt.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(s.Handle->AnchoredPosition().x, -40.0f);
}

TEST_F(ToggleSoundHapticTest, SwitchesSurviveARestart) {
    // Declared first so that it is destroyed last, after the runtimes that used the save file
    // inside it.
    testsupport::TempDir dir;
    const auto file = dir / "save.db";
    {
        soundtest::Fixture f;
        // Must follow the fixture, whose constructor opens an in-memory store, and precede the
        // switch, which has to use the file.
        ASSERT_TRUE(engine::SaveStore::Open(file));
        Switch music = MakeSwitch(TypeToogle::TooggleMusic);
        f.Rt.StepFrames(1);
        music.Button->ClickMe();
        // Closed so that the second half reopens the file and reads what was written to disk.
        engine::SaveStore::Close();
    }
    soundtest::Fixture f;
    ASSERT_TRUE(engine::SaveStore::Open(file));
    Switch music = MakeSwitch(TypeToogle::TooggleMusic);
    f.Rt.StepFrames(1);
    ExpectShows(music, false);
    EXPECT_EQ(music.Handle->AnchoredPosition(), glm::vec2(-40.0f, 0.0f));
    engine::SaveStore::Close();
    // The store is shared by the whole process, so it is put back in memory before the temporary
    // directory disappears.
    engine::SaveStore::OpenInMemory();
}

TEST_F(ToggleSoundHapticTest, ThePanelAnnouncesEachOpeningAndClosing) {
    soundtest::Fixture f;
    std::vector<std::string> seen;
    PanelSetting::OnSetting.Subscribe(&seen, [&] { seen.push_back("on"); });
    PanelSetting::OffSetting.Subscribe(&seen, [&] { seen.push_back("off"); });
    auto* panel = engine::GameObject::Create("PanelSetting");
    // Adding the component to an active object raises the first "on"; the three SetActive calls
    // then give off, on, off.
    panel->AddComponent<PanelSetting>();
    panel->SetActive(false);
    panel->SetActive(true);
    panel->SetActive(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"on", "off", "on", "off"}));
    // The handlers write to a local vector, so they must be gone before it is.
    PanelSetting::OnSetting.Unsubscribe(&seen);
    PanelSetting::OffSetting.Unsubscribe(&seen);
}

}  // namespace
