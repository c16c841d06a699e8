// The launch scene's overlays: the blocker element swallows taps while the block event is
// on, and the loader's fade darkens a real full-screen image over everything, then clears it.
#include "Content/UI/Kit/UIKit.h"
#include "Content/UI/Launch/LaunchOverlays.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UI.h"
#include "MyLib/Util/EventManager.h"
#include "MyLib/Util/LoadSceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The key HOME has to match SceneEnum::HOME, which the test loads, and O_Home has to match the
// name passed to RegisterScene. If either changes alone, the load finds no scene to switch to.
constexpr const char* kScenes = R"({"_sceneDictionary": {"keyData": ["HOME"],
  "valueData": [{"SceneName": "O_Home"}]}})";

TEST(LaunchOverlaysTest, BlockerSwallowsTapsAndTheFadeCoversTheScreenWhileTheSceneChanges) {
    engine::Input::SetScreenSize({1080, 1920});
    engine::Runtime rt;
    engine::SceneManager::RegisterScene("O_Home", [](engine::Scene&) { engine::GameObject::Create("Home"); });
    auto* global = engine::GameObject::Create("GlobalObject");
    // The loader drives the fade across the scene change, so its object must outlive the scene it
    // was created in.
    engine::GameObject::DontDestroyOnLoad(global);
    auto* loader = global->AddComponent<LoadSceneManager>();
    loader->SetSceneContainer(SceneContainerSO::Parse("scenes", kScenes));
    content::ui::BuildLaunchOverlays(loader);
    int taps = 0;
    engine::Canvas* canvas = content::ui::MakeCanvas("Panels");
    engine::Button* button =
        content::ui::MakeButton(canvas->GetGameObject(), "Play", {0.5f, 0.5f}, {0, 0}, {400, 160},
                                content::ui::ButtonStyle::Primary, "PLAY", "OnClickPlay", &taps, [&] { ++taps; });
    // The button stays alive through the switch, so something tappable still lies under the black
    // while the fade is checked.
    engine::GameObject::DontDestroyOnLoad(canvas->GetGameObject());
    rt.StepFrames(1);
    const glm::vec2 centre = *engine::UI::ScreenCenter(button->GetGameObject());
    // Press and release fall in separate frames, so the input path sees a finger go down and later
    // come up at the same point.
    auto tap = [&] {
        engine::UI::Press(centre);
        rt.StepFrames(1);
        engine::UI::Release(centre);
        rt.StepFrames(1);
    };

    // Both taps hit the same point, so the event's value is the only thing that can change the
    // count.
    Global::EventManager::BlockUIRaycast.Raise(true);
    tap();
    EXPECT_EQ(taps, 0);
    Global::EventManager::BlockUIRaycast.Raise(false);
    tap();
    EXPECT_EQ(taps, 1);

    EXPECT_EQ(engine::UI::FindObject("LoadSceneFade/Black"), nullptr);  // hidden until a fade load runs
    loader->LoadSceneFade(SceneEnum::HOME);
    // Frame by frame: the scene switches on the frame the screen is fully black, not before.
    float darkest = 0.0f;
    // A negative time means "has not happened yet". If the loop runs out of its 120 frames, the
    // value stays at -1 and the ASSERT_GT checks below fail.
    double activatedAt = -1.0;
    double clearedAt = -1.0;
    for (int frame = 0; frame < 120 && clearedAt < 0.0; ++frame) {
        rt.StepFrames(1);
        engine::GameObject* black = engine::UI::FindObject("LoadSceneFade/Black");
        const bool home = engine::SceneManager::GetActiveScene()->Name() == "O_Home";
        const bool justActivated = home && activatedAt < 0.0;
        if (justActivated) activatedAt = engine::Time::UnscaledTime();
        // The black must exist on each frame before the switch and on the switching frame itself.
        // After that it may disappear at any frame, so only its removal is watched for.
        if (!home || justActivated) {
            ASSERT_NE(black, nullptr);
            darkest = std::max(darkest, black->GetComponent<engine::Image>()->Color().a);
            EXPECT_EQ(engine::UI::FindAt(centre), black);  // the black covers, and takes, every touch
        }
        if (home && !black) clearedAt = engine::Time::UnscaledTime();
    }
    EXPECT_NEAR(darkest, 1.0f, 1e-4f);
    ASSERT_GT(activatedAt, 0.0);
    ASSERT_GT(clearedAt, 0.0);
    // Clearing takes one fade length counted from activation. The tolerance is three frames at 60
    // per second, or 0.05 s.
    EXPECT_NEAR(clearedAt - activatedAt, LoadSceneManager::kFadeSeconds, 3.0 / 60.0);
    engine::Input::SetScreenSize({720, 1280});
}

}  // namespace
