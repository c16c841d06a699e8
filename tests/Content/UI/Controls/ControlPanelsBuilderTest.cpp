/*
 * Builds the two movement control panels inside a minimal game and checks them through real screen
 * touches. The fixture assembles a root with a controller, a tagged camera and a canvas carrying
 * the UI manager, then activates it all together. One test measures where the stick and jump
 * button land on a portrait screen. The others tap and drag at screen points and watch the static
 * jump events, the game-start flag and the camera position. Subscriptions to those events outlast
 * a panel, so each test that makes them also removes them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Content/UI/Controls/ControlPanels.h"
#include "Content/UI/Kit/UIKit.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Joystick.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UI.h"
#include "GameAsset/MiniGames/MiniGameController.h"
#include "GameAsset/MiniGames/Universal3rdPersonPlayerController/Universal3rdPersonPlayerController.h"
#include "GameAsset/MiniGames/UniversalTopDownPlayerController/UniversalTopDownPlayerController.h"
#include "GameAsset/UI/MiniGame/MiniGameUIManager.h"
#include "GameAsset/UI/MiniGame/PanelUniversal3rdPersonControl.h"
#include "GameAsset/UI/MiniGame/PanelUniversalTopDownControl.h"

namespace {

constexpr glm::ivec2 kScreen{720, 1280};

// The smallest controller that can be created: the empty override adds no game logic that could
// start the game or move the camera.
class FreeRoam : public MiniGameController {
protected:
    void OnUpdate() override {}
};

// A game root with its controller, the main camera and the panel under its MiniGameUIManager.
class ControlPanelsBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::SetScreenSize(kScreen);
        // An empty scene, so all that a test finds was put there by Build.
        engine::SceneManager::RegisterScene("ControlPanelsBuilderTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("ControlPanelsBuilderTest");
    }
    void TearDown() override { engine::Input::SetScreenSize({720, 1280}); }

    // Takes any callable that accepts the parent object, so a test can keep the typed panel
    // pointer through a capture.
    template <typename Builder>
    void Build(Builder build) {
        root = engine::GameObject::Create("Game");
        // Kept inactive until the tree is complete, so components wake with the camera, manager
        // and panel all in place.
        root->SetActive(false);
        game = root->AddComponent<FreeRoam>();
        camera = engine::GameObject::Create("Main Camera", root);
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        // Set away from the root's origin, so an orbit shows up as a change of local position,
        // which the touch test measures.
        camera->GetTransform().SetLocalPosition({0.0f, 3.0f, -5.0f});
        engine::Canvas* canvas =
            content::ui::MakeCanvas("MiniGameUIManager", content::ui::kPanelSortOrder - 1, root);
        // Added before the builder runs, because the panel is expected to register with this
        // manager.
        canvas->GetGameObject()->AddComponent<MiniGameUIManager>();
        build(canvas->GetGameObject());
        root->SetActive(true);
        // Two frames let the components start and the layout settle before rectangles are read.
        rt.StepFrames(2);
    }

    static engine::UIRect Rect(const engine::GameObject* object) {
        return engine::RectTransform::Find(object)->WorldRect();
    }
    // Edges count as inside, so a control flush with the border still passes.
    static bool OnScreen(const engine::UIRect& r) {
        return r.Min.x >= 0.0f && r.Min.y >= 0.0f && r.Max.x <= kScreen.x && r.Max.y <= kScreen.y;
    }
    void Tap(glm::vec2 at) {
        engine::UI::Tap(at);
        rt.StepFrames(1);
    }

    engine::Runtime rt;
    engine::GameObject* root = nullptr;
    engine::GameObject* camera = nullptr;
    FreeRoam* game = nullptr;
};

TEST_F(ControlPanelsBuilderTest, TheStickSitsBottomLeftAndTheJumpButtonBottomRightApartOnScreen) {
    struct Case {
        const char* name;
        std::function<UIPanelBase*(engine::GameObject*)> build;
    } cases[] = {
        {"3rd person",
         [](engine::GameObject* p) { return content::controls::BuildPanelUniversal3rdPersonControl(p); }},
        {"top down",
         [](engine::GameObject* p) { return content::controls::BuildPanelUniversalTopDownControl(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIPanelBase* panel = nullptr;
        Build([&](engine::GameObject* parent) { panel = c.build(parent); });
        ASSERT_NE(panel, nullptr);
        // Both panels are checked through their common base, which gives access to the stick. A
        // panel of another type yields null and stops the test.
        auto* control = dynamic_cast<PanelUniversalControlBase*>(panel);
        ASSERT_NE(control, nullptr);
        ASSERT_NE(control->JoyStick(), nullptr);
        // Exactly one also shows that the previous case's panel has not been carried over.
        EXPECT_EQ(MiniGameUIManager::Instance()->Panels().size(), 1u) << "registered with the game's manager";

        const engine::UIRect ring = control->JoyStick()->Background()->WorldRect();
        const engine::UIRect jump = Rect(engine::UI::FindButton("OnClickJump")->GetGameObject());
        EXPECT_TRUE(OnScreen(ring));
        EXPECT_TRUE(OnScreen(jump));
        EXPECT_LT(ring.Center().x, kScreen.x * 0.5f);
        EXPECT_GT(jump.Center().x, kScreen.x * 0.5f);
        // y grows upwards, so a small value is near the bottom: 1280 * 0.35 = 448. The side checks
        // above split the width at 360.
        EXPECT_LT(ring.Center().y, kScreen.y * 0.35f);
        EXPECT_LT(jump.Center().y, kScreen.y * 0.35f);
        EXPECT_LT(ring.Max.x, jump.Min.x) << "a thumb on one never touches the other";
        // 720 * 0.15 = 108, so the button must be wider than 108 pixels.
        EXPECT_GT(jump.Width(), kScreen.x * 0.15f) << "big enough to hit without looking";

        // The old tree must be gone before the next case, or the manager and the button lookup
        // could still return the first panel's objects.
        engine::GameObject::Destroy(root);
        rt.StepFrames(1);
    }
}

TEST_F(ControlPanelsBuilderTest, EachTouchReachesItsOwnControl) {
    PanelUniversal3rdPersonControl* panel = nullptr;
    Build([&](engine::GameObject* parent) {
        panel = content::controls::BuildPanelUniversal3rdPersonControl(parent);
    });
    int jumps = 0;
    int topDownJumps = 0;
    // The handlers capture local counters by reference, so they must be unsubscribed before this
    // test returns.
    Universal3rdPersonPlayerController::JumpEvent.Subscribe(this, [&] { ++jumps; });
    UniversalTopDownPlayerController::JumpEvent.Subscribe(this, [&] { ++topDownJumps; });

    // The jump button jumps, and does not start the game or turn the camera.
    const glm::vec3 cameraAt = camera->GetTransform().LocalPosition();
    Tap(Rect(engine::UI::FindButton("OnClickJump")->GetGameObject()).Center());
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(topDownJumps, 0) << "the 3rd-person panel raises its own controller's event";
    // A jump must not count as the first move: the game-start flag stays false until the stick's
    // area is touched below.
    EXPECT_FALSE(game->IsGameStart());
    EXPECT_EQ(camera->GetTransform().LocalPosition(), cameraAt);

    // The stick's area starts the game: anywhere in the lower left, not only on the ring.
    Tap({60.0f, 420.0f});
    EXPECT_TRUE(game->IsGameStart());
    EXPECT_EQ(camera->GetTransform().LocalPosition(), cameraAt);

    // The rest of the screen orbits the camera.
    engine::UI::Press({400.0f, 800.0f});
    rt.StepFrames(1);
    engine::UI::MoveTo({460.0f, 800.0f});
    rt.StepFrames(1);
    engine::UI::Release({460.0f, 800.0f});
    rt.StepFrames(1);
    // A threshold instead of an exact position, so the test does not depend on the orbit speed.
    EXPECT_GT(glm::distance(camera->GetTransform().LocalPosition(), cameraAt), 0.5f);
    EXPECT_EQ(jumps, 1);

    Universal3rdPersonPlayerController::JumpEvent.Unsubscribe(this);
    UniversalTopDownPlayerController::JumpEvent.Unsubscribe(this);
}

// Mirrors the check above: both panels use the same button name, so what tells them apart is which
// controller's static event goes up.
TEST_F(ControlPanelsBuilderTest, TheTopDownJumpButtonRaisesTheTopDownEvent) {
    Build([](engine::GameObject* parent) { content::controls::BuildPanelUniversalTopDownControl(parent); });
    int jumps = 0;
    int thirdPersonJumps = 0;
    // Both events are watched, so a panel wired to the wrong controller shows up as a wrong count
    // on either side.
    UniversalTopDownPlayerController::JumpEvent.Subscribe(this, [&] { ++jumps; });
    Universal3rdPersonPlayerController::JumpEvent.Subscribe(this, [&] { ++thirdPersonJumps; });
    Tap(Rect(engine::UI::FindButton("OnClickJump")->GetGameObject()).Center());
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(thirdPersonJumps, 0);
    UniversalTopDownPlayerController::JumpEvent.Unsubscribe(this);
    Universal3rdPersonPlayerController::JumpEvent.Unsubscribe(this);
}

}  // namespace
