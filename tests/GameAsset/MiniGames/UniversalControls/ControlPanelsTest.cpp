/*
 * Checks what the two control panels do with raw input: start the game on the first steering
 * press, pass jumps on, and orbit the third-person camera. The tests run on the worlds from
 * ControlsFixture.h, where presses, keys and frames are fed in by hand, so an effect is looked for
 * after the frame that carries the input. The start tests count OnGameStart to show that later
 * presses and keys do not raise it again. The orbit tests read the camera's local position,
 * because the camera is a child of the chicken it circles.
 */
#include <cmath>

#include "ControlsFixture.h"
#include "GameAsset/MiniGames/EventManager.h"

namespace {

using engine::KeyCode;

// ---- Starting the game ----

template <typename World>
void ExpectTheFirstPressStartsOnce(World& world) {
    // A template because the two worlds share no base that has the panel and the game. The
    // subscription is keyed by the world's address, and the counter is a local captured by
    // reference, so it must be unsubscribed before this returns.
    int starts = 0;
    MiniGame::EventManager::OnGameStart.Subscribe(&world, [&] { ++starts; });
    ASSERT_FALSE(world.game->IsGameStart());
    ASSERT_TRUE(world.panel->IsStartArmed());

    // The pointer goes down at the stick's centre and is then dragged to full tilt, so one press
    // has to both start the game and steer.
    world.PressStick({0, 1});
    EXPECT_TRUE(world.game->IsGameStart());
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(world.panel->IsStartArmed());
    EXPECT_EQ(world.joystick->OnPointerDownEvent.ListenerCount(), 0u) << "the start listener is gone";
    EXPECT_GT(std::abs(world.joystick->Direction().y), 0.9f) << "the same press steers";

    world.ReleaseStick();
    world.PressStick({1, 0});
    world.ReleaseStick();
    EXPECT_EQ(starts, 1) << "a second press only steers";
    MiniGame::EventManager::OnGameStart.Unsubscribe(&world);
}

TEST_F(ThirdPersonWorld, TheFirstJoystickPressStartsTheGameOnce) {
    ExpectTheFirstPressStartsOnce(*this);
}
TEST_F(TopDownWorld, TheFirstJoystickPressStartsTheGameOnce) {
    ExpectTheFirstPressStartsOnce(*this);
}

TEST_F(TopDownWorld, TheFirstSteeringKeyStartsTheGameAsThePressWould) {
    int starts = 0;
    MiniGame::EventManager::OnGameStart.Subscribe(this, [&] { ++starts; });
    engine::Input::InjectKey(KeyCode::Space, true);  // not a steering key
    rt.StepFrames(1);
    engine::Input::InjectKey(KeyCode::Space, false);
    EXPECT_FALSE(game->IsGameStart());

    engine::Input::InjectKey(KeyCode::Right, true);
    rt.StepFrames(1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(joystick->OnPointerDownEvent.ListenerCount(), 0u)
        << "the stick's press will not start it again";
    engine::Input::InjectKey(KeyCode::Right, false);
    // W is a steering key too, and the stick is pressed while W is still down; neither may raise a
    // second start.
    engine::Input::InjectKey(KeyCode::W, true);
    rt.StepFrames(1);
    PressStick({0, 1});
    EXPECT_EQ(starts, 1);
    MiniGame::EventManager::OnGameStart.Unsubscribe(this);
}

TEST_F(ThirdPersonWorld, SpaceJumpsThroughTheJumpButtonButNotWhilePaused) {
    int jumps = 0;
    Universal3rdPersonPlayerController::JumpEvent.Subscribe(this, [&] { ++jumps; });
    engine::Input::InjectKey(KeyCode::Space, true);
    rt.StepFrames(1);
    engine::Input::InjectKey(KeyCode::Space, false);
    EXPECT_EQ(jumps, 1);
    EXPECT_LT(player->GetTransform().Position().y, 1.0f + 0.2f) << "";

    // Frames still step at time scale 0, so the key does reach the panel. The scale goes back to 1
    // before the check, since it is set through a static call and would outlast the test.
    engine::Time::SetTimeScale(0.0f);
    engine::Input::InjectKey(KeyCode::Space, true);
    rt.StepFrames(1);
    engine::Input::InjectKey(KeyCode::Space, false);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(jumps, 1) << "a paused game takes no jump";
    Universal3rdPersonPlayerController::JumpEvent.Unsubscribe(this);
}

// ---- Camera orbit ----

class CameraOrbit : public ThirdPersonWorld {
protected:
    // Calls the panel's handler directly, so a test gives the pixel delta of one event without
    // going through hit testing.
    void Drag(glm::vec2 delta) {
        engine::PointerEventData data;
        data.Delta = delta;
        data.Dragging = true;
        panel->OnDragCamera(data);
    }
    glm::vec3 Local() const { return cameraObject->GetTransform().LocalPosition(); }
    /// The camera's elevation above the pivot, in degrees, signed.
    float Elevation() const {
        const glm::vec3 p = Local();
        return glm::degrees(std::atan2(p.y, std::sqrt(p.x * p.x + p.z * p.z)));
    }
    // The angle about the up axis, measured from +z. The starting offset (0, 3, -5) gives atan2(0,
    // -5), which is 180 degrees.
    float Heading() const {
        const glm::vec3 p = Local();
        return glm::degrees(std::atan2(p.x, p.z));
    }
    void ExpectLooksAtThePlayer() const {
        const glm::vec3 toPlayer =
            glm::normalize(player->GetTransform().Position() - cameraObject->GetTransform().Position());
        EXPECT_NEAR(glm::dot(cameraObject->GetTransform().Forward(), toPlayer), 1.0f, 1e-4f);
    }
};

TEST_F(CameraOrbit, VerticalDragsStopAtTheElevationLimitsAtTheFirstDistance) {
    // The fixture puts the camera at (0, 3, -5), so the distance is the square root of 9 + 25,
    // about 5.83.
    const float distance = panel->CameraDistance();
    ASSERT_NEAR(distance, std::sqrt(34.0f), 1e-3f) << "measured on the first frame";
    const float start = Elevation();  // about 31 degrees

    Drag({0, 3.0f * 5.0f});  // 15 pixels up: 5 degrees lower
    EXPECT_NEAR(Elevation(), start - 5.0f, 0.01f);
    ExpectLooksAtThePlayer();

    struct Case {
        const char* name;
        float dy;  // pixels in one drag event
        float elevation;
    } cases[] = {
        {"far upward lowers to the floor limit", 60.0f, 10.0f},
        {"far downward raises to the ceiling limit", -300.0f, 45.0f},
        {"a fast swipe past the level stops at the floor limit", 400.0f, 10.0f},
        {"a swipe over the top stops at the ceiling limit", -600.0f, 45.0f},
    };
    // The cases run in order, each starting where the last one stopped. At three pixels a degree,
    // -300 asks for 100 degrees in one event: from 10 that would be 110, over the top, and it must
    // stop at 45. Repeating the drag five times shows that the limit holds once reached.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 5; ++i) Drag({0, c.dy});
        EXPECT_NEAR(Elevation(), c.elevation, 0.01f);
        EXPECT_NEAR(glm::length(Local()), distance, 1e-3f);
        EXPECT_NEAR(Heading(), 180.0f, 0.01f) << "a vertical drag keeps the heading";
        ExpectLooksAtThePlayer();
    }
}

TEST_F(CameraOrbit, HorizontalDragsTurnAboutUpAtThreePixelsADegree) {
    const float elevation = Elevation();
    Drag({3.0f * 30.0f, 0});
    // Heading() comes from atan2, so 210 degrees reads as -150; the remainder folds the full turn
    // away before comparing.
    EXPECT_NEAR(std::remainder(Heading() - (180.0f + 30.0f), 360.0f), 0.0f, 0.01f);
    EXPECT_NEAR(Elevation(), elevation, 0.01f);
    ExpectLooksAtThePlayer();
}

TEST_F(CameraOrbit, DraggingTheScreenAreaOrbitsButDraggingTheStickDoesNot) {
    const glm::vec3 before = Local();
    engine::UI::Press({300, 300});  // on the stick
    rt.StepFrames(1);
    // These 150 pixels would be a 50 degree orbit if they reached the drag area. The chicken may
    // run meanwhile, but the camera's local position does not change with it.
    engine::UI::MoveTo({300, 450});
    rt.StepFrames(1);
    engine::UI::Release({300, 450});
    rt.StepFrames(1);
    EXPECT_NEAR(glm::distance(Local(), before), 0.0f, 1e-5f);

    engine::UI::Press({700, 1200});
    rt.StepFrames(1);
    // 90 pixels to the right, which is 30 degrees, this time through the real press and move path.
    engine::UI::MoveTo({790, 1200});
    rt.StepFrames(1);
    engine::UI::Release({790, 1200});
    rt.StepFrames(1);
    EXPECT_NEAR(std::remainder(Heading() - (180.0f + 30.0f), 360.0f), 0.0f, 0.01f);
}

}  // namespace
