/*
 * Drives the sound manager through its static request events and reads the outcome from the player
 * pool, the mixer parameters and the log. Each test builds its own Fixture, raises requests, steps
 * the runtime and looks at which players are busy. A request acts within the Raise call, so many
 * checks follow without a step, while releasing a finished one-shot and ending a loop wait for a
 * poll. The waits are therefore a clip's length or a poll interval plus a small margin, and
 * trimming them would check too early.
 */
#include "SoundFixture.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using soundtest::Fixture;

// Seconds between two polls. A change is noticed at most this long after it happens, so waits add
// it to the clip time, plus a margin.
constexpr float kPoll = 0.25f;

TEST(SoundManagerTest, ElevenOneShotsGrowTheDefaultPoolByOneAndItStaysThatSize) {
    Fixture f;
    ASSERT_EQ(f.Players().size(), 10u);
    // Ten requests take the ten ready players; the eleventh finds none free and adds one. Nothing
    // is stepped in between, so none can be released early.
    for (int i = 0; i < 11; ++i) SoundManager::PlayAudio.Raise(SoundType::SFX_Jump);
    EXPECT_EQ(f.Players().size(), 11u);
    EXPECT_EQ(f.BusyCount(), 11);

    // Released by their checks once the 0.3 s clip is over, at the first 250 ms poll after.
    f.Rt.StepSeconds(0.45f);
    // Polls fall at 0.25 s and 0.5 s. At the first the 0.3 s clip still plays, and at 0.45 s it is
    // over but not yet noticed. The next step reaches 0.55 s, past the second poll.
    EXPECT_EQ(f.BusyCount(), 11);
    f.Rt.StepSeconds(0.1f);
    EXPECT_EQ(f.BusyCount(), 0);

    for (int i = 0; i < 11; ++i) SoundManager::PlayAudio.Raise(SoundType::SFX_Jump);
    EXPECT_EQ(f.Players().size(), 11u);
    EXPECT_EQ(f.PlayersOf(SoundType::SFX_Jump).size(), 11u);
}

TEST(SoundManagerTest, ReleaseChecksRunOnRealTimeAndKeepAPausedOneShot) {
    Fixture f;
    engine::Time::SetTimeScale(0.0f);  // a paused game still frees finished players
    SoundManager::PlayAudio.Raise(SoundType::Button);
    SoundManager::PlayAudio.Raise(SoundType::SFX_Jump);
    SoundManager::PauseAudio.Raise(SoundType::SFX_Jump);
    auto* jump = f.PlayersOf(SoundType::SFX_Jump).at(0);
    EXPECT_TRUE(jump->IsPausing());

    // Real time moves on although the time scale is 0. A paused source is not playing either, so
    // the release check has to tell a pause from a finished clip.
    f.Rt.StepSeconds(3.0f);
    EXPECT_TRUE(f.PlayersOf(SoundType::Button).empty());
    EXPECT_TRUE(jump->IsBusy()) << "a paused one-shot keeps its player";

    SoundManager::ResumeAudio.Raise(SoundType::SFX_Jump);
    EXPECT_TRUE(jump->audioSource->IsPlaying());
    // The jump was paused before any step, so its whole 0.3 s is left; after that up to one poll
    // interval passes until the release.
    f.Rt.StepSeconds(0.3f + kPoll + 0.05f);
    EXPECT_FALSE(jump->IsBusy());
}

TEST(SoundManagerTest, ACustomPitchPlaysTheClipFaster) {
    Fixture f;
    SoundManager::PlayAudioCustomPitch.Raise(SoundType::SFX_Fall, 2.0f);
    auto* player = f.PlayersOf(SoundType::SFX_Fall).at(0);
    EXPECT_FLOAT_EQ(player->audioSource->Pitch(), 2.0f);
    f.Rt.StepSeconds(0.55f);  // the 1 s clip ends at 0.5 s
    EXPECT_FALSE(player->audioSource->IsPlaying());
}

TEST(SoundManagerTest, PlayersAreRoutedToTheGroupOfTheirSoundAndItsVolume) {
    Fixture f;
    SoundManager::PlayAudio.Raise(SoundType::Music_Home);
    SoundManager::PlayAudio.Raise(SoundType::SFX_Jump);
    SoundManager::PlayAudio.Raise(SoundType::None);  // no entry: a sound effect that plays nothing
    auto* music = f.PlayersOf(SoundType::Music_Home).at(0)->audioSource;
    auto* jump = f.PlayersOf(SoundType::SFX_Jump).at(0)->audioSource;
    EXPECT_EQ(music->OutputAudioMixerGroup()->Name(), "Music");
    EXPECT_EQ(jump->OutputAudioMixerGroup()->Name(), "Sound");
    EXPECT_FLOAT_EQ(jump->Volume(), 0.8f);
    EXPECT_EQ(f.BusyCount(), 2);
}

TEST(SoundManagerTest, ALoopNeverRunsTwiceAndEndsWithinOnePollOfItsCondition) {
    Fixture f;
    bool running = true;
    SoundManager::PlayAudioLoop.Raise(SoundType::SFX_Running, [&] { return running; });
    // A second request for a type that is already looping adds no player, so raising it repeatedly
    // does not stack sounds.
    SoundManager::PlayAudioLoop.Raise(SoundType::SFX_Running, [&] { return running; });
    auto players = f.PlayersOf(SoundType::SFX_Running);
    ASSERT_EQ(players.size(), 1u);
    EXPECT_TRUE(players[0]->audioSource->Loop());

    f.Rt.StepSeconds(2.0f);  // a looping player has no release check
    EXPECT_TRUE(players[0]->IsBusy());
    EXPECT_TRUE(players[0]->audioSource->IsPlaying());

    // The lambda holds running by reference, so the next poll sees the change. The source must be
    // stopped as well, since a looping clip does not end by itself.
    running = false;
    f.Rt.StepSeconds(kPoll + 0.02f);
    EXPECT_FALSE(players[0]->IsBusy());
    EXPECT_FALSE(players[0]->audioSource->IsPlaying());

    // Set back first, because the condition is asked during the request and a false answer would
    // end the loop at once.
    running = true;
    SoundManager::PlayAudioLoop.Raise(SoundType::SFX_Running, [&] { return running; });
    EXPECT_EQ(f.PlayersOf(SoundType::SFX_Running).size(), 1u);
}

TEST(SoundManagerTest, ALoopWhoseConditionIsFalseFromTheStartStopsAtTheFirstTest) {
    Fixture f;
    int asked = 0;
    SoundManager::PlayAudioLoop.Raise(SoundType::SFX_Running, [&] { return ++asked, false; });
    // Nothing was stepped, so the one question came from within Raise. The comma expression counts
    // the call and then yields false.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(f.BusyCount(), 0);
}

TEST(SoundManagerTest, AnEndingLoopLeavesAPlayerThatAnotherSoundHasTaken) {
    Fixture f;
    bool running = true;
    SoundManager::PlayAudioLoop.Raise(SoundType::SFX_Running, [&] { return running; });
    auto* player = f.PlayersOf(SoundType::SFX_Running).at(0);
    // Frees the player while the loop's condition still says true. When that condition turns false
    // later, it must not silence the sound that has the player by then.
    SoundManager::StopAudio.Raise(SoundType::SFX_Running);
    // The freed player is the first free one, so the next sound takes it.
    SoundManager::PlayAudio.Raise(SoundType::SFX_Popup_Win);
    ASSERT_EQ(player->SourceSoundType(), SoundType::SFX_Popup_Win);
    running = false;
    f.Rt.StepSeconds(kPoll + 0.02f);
    EXPECT_TRUE(player->IsBusy());
    EXPECT_TRUE(player->audioSource->IsPlaying());
}

TEST(SoundManagerTest, PauseAllSFXLeavesMusicAndCantPauseSoundsPlaying) {
    Fixture f;
    SoundManager::PlayAudioLoop.Raise(SoundType::Music_Home, [] { return true; });
    SoundManager::PlayAudio.Raise(SoundType::SFX_Popup_Win);  // cantPause
    SoundManager::PlayAudio.Raise(SoundType::SFX_Fall);
    auto* music = f.PlayersOf(SoundType::Music_Home).at(0);
    auto* popup = f.PlayersOf(SoundType::SFX_Popup_Win).at(0);
    auto* fall = f.PlayersOf(SoundType::SFX_Fall).at(0);

    SoundManager::PauseAllSFX.Raise();
    EXPECT_TRUE(music->audioSource->IsPlaying());
    EXPECT_TRUE(popup->audioSource->IsPlaying());
    EXPECT_TRUE(fall->audioSource->IsPaused());
    EXPECT_TRUE(fall->IsPausing());

    // The 1 s clip was paused at its start, so waiting does not use it up and there is still sound
    // left to play after the resume.
    f.Rt.StepSeconds(0.5f);
    SoundManager::ResumeAllSFX.Raise();
    EXPECT_TRUE(fall->audioSource->IsPlaying());
    EXPECT_FALSE(fall->IsPausing());

    SoundManager::PauseAllMusic.Raise();
    EXPECT_TRUE(music->audioSource->IsPaused());
    EXPECT_TRUE(fall->audioSource->IsPlaying());
    SoundManager::ResumeAllAudio.Raise();
    EXPECT_TRUE(music->audioSource->IsPlaying());
}

TEST(SoundManagerTest, StopRequestsSelectPlayersByTypeAndGroup) {
    Fixture f;
    auto start = [] {
        SoundManager::PlayAudio.Raise(SoundType::SFX_Jump);
        SoundManager::PlayAudio.Raise(SoundType::SFX_Jump);
        SoundManager::PlayAudio.Raise(SoundType::SFX_Fall);
        SoundManager::PlayAudio.Raise(SoundType::Music_Home);
    };
    // The three numbers are the players of each sound that remain after the stop, out of two
    // jumps, one fall and one music.
    const struct {
        const char* Name;
        std::function<void()> Stop;
        int Jumps, Falls, Music;
    } cases[] = {
        {"StopAudio", [] { SoundManager::StopAudio.Raise(SoundType::SFX_Jump); }, 0, 1, 1},
        {"StopAllSFX", [] { SoundManager::StopAllSFX.Raise(); }, 0, 0, 1},
        {"StopAllMusic", [] { SoundManager::StopAllMusic.Raise(); }, 2, 1, 0},
        {"StopAllAudio", [] { SoundManager::StopAllAudio.Raise(); }, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clears what the previous case left. After StopAudio a fall and a music player remain;
        // without this the next case would find two music players where it expects one.
        SoundManager::StopAllAudio.Raise();
        start();
        c.Stop();
        EXPECT_EQ(f.PlayersOf(SoundType::SFX_Jump).size(), static_cast<size_t>(c.Jumps));
        EXPECT_EQ(f.PlayersOf(SoundType::SFX_Fall).size(), static_cast<size_t>(c.Falls));
        EXPECT_EQ(f.PlayersOf(SoundType::Music_Home).size(), static_cast<size_t>(c.Music));
        // A freed player must forget its type, or a later request by type would still select it.
        for (auto* p : f.Players()) {
            if (!p->IsBusy()) {
                EXPECT_EQ(p->SourceSoundType(), SoundType::None);
                EXPECT_FALSE(p->audioSource->IsPlaying());
            }
        }
    }
}

TEST(SoundManagerTest, GroupSwitchesRestoreTheAuthoredVolume) {
    Fixture f;
    EXPECT_FLOAT_EQ(f.Manager->StartSoundVolume(), -5.0f);
    EXPECT_FLOAT_EQ(f.Manager->StartMusicVolume(), -3.0f);
    SoundManager::ToggleSFX.Raise(false);
    EXPECT_FLOAT_EQ(f.Param("Sound"), -80.0f);
    EXPECT_FLOAT_EQ(f.Param("Music"), -3.0f);
    // Switching off twice must not take -80 for the volume to return to: the value restored is the
    // start volume, -5.
    SoundManager::ToggleSFX.Raise(false);
    SoundManager::ToggleSFX.Raise(true);
    EXPECT_FLOAT_EQ(f.Param("Sound"), -5.0f);

    SoundManager::ToggleMusic.Raise(false);
    EXPECT_FLOAT_EQ(f.Param("Music"), -80.0f);
    SoundManager::PlayAudio.Raise(SoundType::Music_Home);
    EXPECT_FLOAT_EQ(f.PlayersOf(SoundType::Music_Home).at(0)->audioSource->EffectiveGain(), 0.0f);
    SoundManager::ToggleMusic.Raise(true);
    EXPECT_FLOAT_EQ(f.Param("Music"), -3.0f);
}

TEST(SoundManagerTest, FailuresAreLoggedWithTheFixedMessageAndTheGameGoesOn) {
    // A player template without an audio source makes every playback fail.
    engine::Templates::Register("BrokenPlayer", [](engine::GameObject& root) { root.AddComponent<AudioSourceObject>(); });
    Fixture f({-3.0f, -5.0f, "BrokenPlayer"});
    engine::LogCapture log;
    SoundManager::PlayAudio.Raise(SoundType::SFX_Jump);
    SoundManager::PlayAudioLoop.Raise(SoundType::SFX_Running, [] { return true; });
    // Two requests, two errors: the first failure does not keep the second request from being
    // handled, and neither leaves a player busy.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Problem with SoundManager - the player"));
    EXPECT_EQ(f.BusyCount(), 0);
    f.Rt.StepFrames(3);
}

TEST(SoundManagerTest, ATypeMissingFromTheTablePlaysAndLogsNothing) {
    Fixture f;
    engine::LogCapture log;
    SoundManager::PlayAudio.Raise(SoundType::SFX_Lava);
    SoundManager::PlayAudioLoop.Raise(SoundType::SFX_Lava, [] { return true; });
    EXPECT_EQ(f.BusyCount(), 0);
    EXPECT_TRUE(log.Messages().empty());
}

TEST(SoundManagerTest, AThrowingLoopConditionIsLoggedAndItsLoopStops) {
    Fixture f;
    int calls = 0;
    SoundManager::PlayAudioLoop.Raise(SoundType::SFX_Running, [&]() -> bool {
        // The first call comes within the request and the second at the 0.25 s poll, so the third,
        // at 0.5 s, throws during the step, where the code that raised the request could not catch
        // it.
        if (++calls > 2) throw std::runtime_error("owner gone");
        return true;
    });
    engine::LogCapture log;
    f.Rt.StepSeconds(1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Problem with SoundManager - owner gone"));
    EXPECT_TRUE(f.PlayersOf(SoundType::SFX_Running).empty());
}

TEST(SoundManagerTest, ADestroyedManagerEndsItsLoopsAndStopsListening) {
    Fixture f;
    int asked = 0;
    SoundManager::PlayAudioLoop.Raise(SoundType::Music_Home, [&] { return ++asked, true; });
    engine::GameObject::Destroy(f.Root);
    // Destruction lands at the end of the frame, so one frame must pass before the instance and
    // its listeners are gone.
    f.Rt.StepFrames(1);
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    EXPECT_FALSE(SoundManager::PlayAudio.HasListeners());
    // Taken after the destruction, because the request itself has already asked the condition. The
    // second that follows spans four poll intervals.
    const int before = asked;
    f.Rt.StepSeconds(1.0f);
    EXPECT_EQ(asked, before);
    SoundManager::PlayAudio.Raise(SoundType::SFX_Jump);  // nobody listens: nothing happens
}

TEST(SoundManagerTest, ADisabledManagerIgnoresRequestsUntilEnabledAgain) {
    Fixture f;
    f.Manager->SetEnabled(false);
    SoundManager::PlayAudio.Raise(SoundType::SFX_Jump);
    EXPECT_EQ(f.BusyCount(), 0);
    f.Manager->SetEnabled(true);
    SoundManager::PlayAudio.Raise(SoundType::SFX_Jump);
    // One, not two: the request made while disabled is dropped, not replayed on enabling.
    EXPECT_EQ(f.BusyCount(), 1);
}

}  // namespace
