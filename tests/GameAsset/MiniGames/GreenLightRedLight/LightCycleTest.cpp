// The doll's light cycle: green phases of exactly 3, 5 or 7 s in 20/40/40 shares, red
// phases of 2.5 to 4 s, the look-back it shows, and what stops it.
#include <map>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "GreenLightTestKit.h"

namespace glrl_test {
namespace {

// Each test hangs a doll, and where needed an animator or sound manager, under the still inactive
// root, lets Build awaken them together, and then starts the game. From there the doll raises the
// light events by itself while the test steps the runtime. The fixture's greens and reds record
// what was raised, and the tests compare these logs with the doll's timer, the animator's
// look-back flag and the pitch sent with the tune. Subscriptions have to be in place before
// StartGame, because the first green is raised inside that call.
constexpr float kFrame = 1.0f / 60.0f;

std::shared_ptr<engine::AnimatorController> DollController() {
    auto controller = std::make_shared<engine::AnimatorController>("TestDoll");
    // The tests read this bool back through GetBool, so it has to be declared here; the single
    // state carries no clip, so no animation asset is needed.
    controller->AddParameter(DollBehavior::kLookBack, engine::AnimatorParameterType::Bool);
    controller->AddState("Idle", nullptr);
    return controller;
}

TEST(DollBehaviorDuration, DrawsMapToThreeFiveOrSevenSeconds) {
    // The pairs sit on both sides of each threshold: 0.1999 still gives 3 s while 0.2 already
    // gives 5 s, and a draw of exactly 1.0 must still map to 7 s.
    const struct {
        float r;
        float seconds;
    } cases[] = {{0.0f, 3.0f}, {0.1999f, 3.0f}, {0.2f, 5.0f}, {0.5999f, 5.0f}, {0.6f, 7.0f}, {1.0f, 7.0f}};
    for (const auto& c : cases) EXPECT_EQ(DollBehavior::GreenLightDuration(c.r), c.seconds) << "r = " << c.r;
}

TEST_F(GreenLightField, TheLightsAlternateWithGreensOfExactlyThreeFiveOrSevenSeconds) {
    // A fixed seed makes the measured shares the same on every run.
    engine::Random::InitState(11);
    auto* anim = engine::GameObject::Create("DollAnim", root)->AddComponent<engine::Animator>();
    anim->SetController(DollController());
    AddDoll()->SetAnim(anim);
    // The game time far exceeds the 2000 s stepped below, so time-up cannot cut the cycle short.
    Build(100000.0f);

    struct Change {
        bool green;
        double at;
        float length;
    };
    std::vector<Change> changes;
    std::vector<bool> lookBackAtChange;
    // Keyed by the address of the local vector, so these handlers stand beside the fixture's own,
    // which are keyed by this, and can be removed separately.
    EventManager::OnGreenLightShow.Subscribe(&changes, [&](float time) {
        changes.push_back({true, engine::Time::TimeSinceStart(), time});
    });
    EventManager::OnRedLightShow.Subscribe(&changes, [&] {
        changes.push_back({false, engine::Time::TimeSinceStart(), 0});
    });

    rt.StepSeconds(5.0f);
    EXPECT_TRUE(greens.empty()) << "the doll waits for the start";
    controller->StartGame();
    ASSERT_EQ(greens.size(), 1u) << "the start shows a green light at once";
    EXPECT_FALSE(anim->GetBool(DollBehavior::kLookBack));
    // A full cycle lasts at most 7 + 4 = 11 s plus frame rounding, so 2000 s yields at least 180
    // greens, above the 150 required below.
    rt.StepSeconds(2000.0f);
    // The handlers hold references to locals, so they must be gone before the test returns.
    EventManager::OnGreenLightShow.Unsubscribe(&changes);
    EventManager::OnRedLightShow.Unsubscribe(&changes);

    std::map<float, int> byLength;
    for (float g : greens) ++byLength[g];
    // Checked before the lookups below, since operator[] would insert a missing length and hide
    // its absence. Exact float keys work because the durations are exact constants.
    EXPECT_EQ(byLength.size(), 3u);
    EXPECT_EQ(byLength[3.0f] + byLength[5.0f] + byLength[7.0f], static_cast<int>(greens.size()));
    const double n = static_cast<double>(greens.size());
    ASSERT_GT(n, 150);
    // With some 200 draws the standard deviations are about 0.028 for the 0.2 share and 0.035 for
    // the 0.4 shares, so the bands are a little over two deviations wide.
    EXPECT_NEAR(byLength[3.0f] / n, 0.2, 0.06);
    EXPECT_NEAR(byLength[5.0f] / n, 0.4, 0.08);
    EXPECT_NEAR(byLength[7.0f] / n, 0.4, 0.08);

    // Green and red strictly alternate; a green lasts its length, a red 2.5 to 4 s,
    // each to within the frame that ends it.
    for (size_t i = 1; i < changes.size(); ++i) {
        // Only phases lying between two recorded changes are measured; the one still running when
        // stepping stopped has no end to compare.
        const Change& prev = changes[i - 1];
        ASSERT_NE(prev.green, changes[i].green) << "at change " << i;
        const double lasted = changes[i].at - prev.at;
        if (prev.green) {
            EXPECT_GE(lasted, prev.length - 1e-3);
            // A phase ends on the first frame at or past its length, so a 5 s green may last up to
            // about 5.017 s; the extra 1e-3 absorbs rounding.
            EXPECT_LT(lasted, prev.length + kFrame + 1e-3);
        } else {
            EXPECT_GE(lasted, DollBehavior::kMinRedLightTime - 1e-3);
            EXPECT_LT(lasted, DollBehavior::kMaxRedLightTime + kFrame + 1e-3);
        }
    }
    EXPECT_EQ(Count(SoundType::SFX_RG_Scan), reds);
}

TEST_F(GreenLightField, TheDollLooksBackDuringRedAndStopsAtGameOver) {
    auto* anim = engine::GameObject::Create("DollAnim", root)->AddComponent<engine::Animator>();
    anim->SetController(DollController());
    AddDoll()->SetAnim(anim);
    Build();
    controller->StartGame();
    while (reds == 0) rt.StepFrames(1);
    EXPECT_TRUE(anim->GetBool(DollBehavior::kLookBack));

    // A pause freezes the red light's timer.
    const float redLeft = doll->RedLightTime();
    MiniGame::EventManager::OnGamePause.Raise(this, true);
    // Ten seconds outlast the longest red of 4 s, so a timer that kept running would have raised a
    // second green.
    rt.StepSeconds(10.0f);
    EXPECT_EQ(doll->RedLightTime(), redLeft);
    EXPECT_EQ(greens.size(), 1u);
    MiniGame::EventManager::OnGamePause.Raise(this, false);

    while (greens.size() < 2) rt.StepFrames(1);
    EXPECT_FALSE(anim->GetBool(DollBehavior::kLookBack));

    // The loss falls just after a green has begun, so the tune is playing and has to be stopped.
    controller->GameLose();
    EXPECT_NE(std::find(stopped.begin(), stopped.end(), SoundType::SFX_RG_Green_Light), stopped.end());
    const size_t lightsAtEnd = greens.size() + static_cast<size_t>(reds);
    // Longer than the longest whole cycle of 11 s, so a doll still running would change the light
    // at least once.
    rt.StepSeconds(20.0f);
    EXPECT_EQ(greens.size() + static_cast<size_t>(reds), lightsAtEnd) << "no light changes after game over";
}

/// A sound manager whose table holds only the tune, its first clip lasting the seconds.
SoundManager* MakeSoundManager(engine::GameObject* parent, float tuneSeconds) {
    auto table = std::make_shared<SoundsStorageSO>();
    // Zero seconds leaves the table empty, which is the missing-tune case.
    if (tuneSeconds > 0.0f) {
        SomeSound tune;
        tune.soundType = SoundType::SFX_RG_Green_Light;
        // One channel at 8000 samples a second: a 10 s tune takes 80000 samples, and that count
        // sets the clip's length.
        std::vector<int16_t> samples(static_cast<size_t>(tuneSeconds * 8000), 4000);
        tune.audioClip = {engine::AudioClip::FromSamples("tune", std::move(samples), 1, 8000)};
        table->someSounds = {tune};
    }
    // Called while the parent is inactive, so the table and mixer below are assigned before Build
    // awakens the manager.
    auto* manager = engine::GameObject::Create("SoundManager", parent)->AddComponent<SoundManager>();
    manager->soundStorageSO = table;
    auto mixer = std::make_shared<engine::AudioMixer>();
    mixer->AddGroup("Music", "Music", 0.0f);
    mixer->AddGroup("Sound", "Sound", 0.0f);
    manager->SetMixer(mixer);
    return manager;
}

TEST_F(GreenLightField, TheTuneIsPitchedToSpanEachGreenPhase) {
    engine::Random::InitState(4);
    MakeSoundManager(root, 10.0f);
    AddDoll();
    Build(1000.0f);
    std::vector<float> pitches;
    SoundManager::PlayAudioCustomPitch.Subscribe(this, [&](SoundType type, float pitch) {
        if (type == SoundType::SFX_RG_Green_Light) pitches.push_back(pitch);
    });
    controller->StartGame();
    rt.StepSeconds(60.0f);
    SoundManager::PlayAudioCustomPitch.Unsubscribe(this);
    ASSERT_EQ(pitches.size(), greens.size());
    // Even with cycles of 11 s, 60 s holds more than four greens.
    ASSERT_GE(greens.size(), 4u);
    for (size_t i = 0; i < greens.size(); ++i) {
        // Pitch times phase length must give back the tune's 10 s: a 5 s green needs pitch 2, a 3
        // s green about 3.33.
        EXPECT_NEAR(pitches[i] * greens[i], 10.0f, 0.01f) << "green " << i << " of " << greens[i] << " s";
    }
}

TEST_F(GreenLightField, ASoundTableWithoutTheTuneIsLoggedAndTheTunePlaysAtItsOwnPitch) {
    engine::LogCapture log;
    MakeSoundManager(root, 0.0f);
    AddDoll();
    Build();
    // A negative start value makes the check fail if no pitch is ever sent.
    float pitch = -1.0f;
    SoundManager::PlayAudioCustomPitch.Subscribe(this, [&](SoundType, float p) { pitch = p; });
    controller->StartGame();
    SoundManager::PlayAudioCustomPitch.Unsubscribe(this);
    EXPECT_FLOAT_EQ(pitch, 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SFX_RG_Green_Light"));
}

}  // namespace
}  // namespace glrl_test
