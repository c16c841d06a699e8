/*
 * Checks how SDL input and window changes reach the engine. The first tests call the pure
 * conversions on Window with plain numbers: letterboxing, window points to picture pixels, and
 * keys and pads to KeyCode. The fixture tests then open a hidden window, hand it hand-made SDL
 * events and read the result back from Input, the Runtime or the Renderer. Those last three are
 * reached through static calls or one Runtime, so a frame step between events matters: it ends one
 * frame's presses and touch phases before the next event arrives.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Window/Window.h"
#include "Support/GraphicsDriver.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace engine;

// The rect is x, y, width, height in drawable pixels. For 1000x1280 the full height allows a width
// of 1280 * 9 / 16 = 720, and the 280 pixels left over split into bars of 140. For 720x1600 the
// width sets the height to 1280, which leaves 160 above and below.
TEST(WindowGeometryTest, LetterboxKeepsThePhoneAspectCentred) {
    struct Case {
        glm::ivec2 Drawable;
        glm::ivec4 Expected;
    } cases[] = {
        {{720, 1280}, {0, 0, 720, 1280}},     // exact
        {{1000, 1280}, {140, 0, 720, 1280}},  // too wide: bars left and right
        {{720, 1600}, {0, 160, 720, 1280}},   // too tall: bars above and below
        {{1440, 2560}, {0, 0, 1440, 2560}},   // high-DPI
        {{0, 0}, {0, 0, 1, 1}},               // minimised to nothing: still a valid rect
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Drawable.x << "x" << c.Drawable.y);
        EXPECT_EQ(Window::Letterbox(c.Drawable, 9.0f / 16.0f), c.Expected);
    }
}

// Three spaces meet here: window points, drawable pixels and picture pixels. Points are scaled to
// drawable pixels first, then the bar is taken off and y is turned over.
TEST(WindowGeometryTest, WindowPointsBecomePicturePixelsFromTheBottomLeft) {
    // A 500x640 window on a 2x screen, picture letterboxed inside 1000x1280 pixels.
    const glm::ivec4 picture = Window::Letterbox({1000, 1280}, 9.0f / 16.0f);
    // Scaled by 2, the point is (140, 1280). Less the 140 pixel bar, x is 0, and the bottom edge
    // becomes y = 0.
    EXPECT_EQ(Window::WindowToPicture({70, 640}, {500, 640}, {1000, 1280}, picture), glm::vec2(0, 0));
    // x is 250 * 2 - 140 = 360, the middle of the picture, and the window's top edge becomes y =
    // 1280.
    EXPECT_EQ(Window::WindowToPicture({250, 0}, {500, 640}, {1000, 1280}, picture), glm::vec2(360, 1280));
    // x is 10 * 2 - 140 = -120. Points on a bar are not clamped, so a caller can tell them from
    // points on the picture by their range.
    EXPECT_LT(Window::WindowToPicture({10, 300}, {500, 640}, {1000, 1280}, picture).x, 0.0f);  // on a bar
}

// Two SDL keys may share one KeyCode, as keypad Enter does with Return, and a key outside the
// mapping gives None instead of a stray code.
TEST(WindowGeometryTest, KeysTheGameUsesAreMapped) {
    struct Case {
        SDL_Keycode Sdl;
        KeyCode Key;
    } cases[] = {{SDLK_w, KeyCode::W},         {SDLK_a, KeyCode::A},          {SDLK_s, KeyCode::S},
                 {SDLK_d, KeyCode::D},         {SDLK_UP, KeyCode::Up},        {SDLK_LEFT, KeyCode::Left},
                 {SDLK_SPACE, KeyCode::Space}, {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_KP_ENTER, KeyCode::Return},
                 {SDLK_F1, KeyCode::F1},       {SDLK_F12, KeyCode::F12},      {SDLK_z, KeyCode::None},
                 {SDLK_KP_PLUS, KeyCode::KeypadPlus}, {SDLK_KP_MINUS, KeyCode::KeypadMinus}};
    for (const auto& c : cases) EXPECT_EQ(Window::KeyFromSdl(c.Sdl), c.Key) << SDL_GetKeyName(c.Sdl);
}

// Pad input is turned into KeyCode values, so code that reads keys needs no pad handling of its
// own. A button without a use, such as Guide, gives None.
TEST(WindowGeometryTest, TheGamepadPlaysThroughTheGamesKeys) {
    const struct {
        SDL_GameControllerButton Button;
        KeyCode Key;
    } buttons[] = {{SDL_CONTROLLER_BUTTON_A, KeyCode::Space},      {SDL_CONTROLLER_BUTTON_START, KeyCode::Escape},
                   {SDL_CONTROLLER_BUTTON_B, KeyCode::B},          {SDL_CONTROLLER_BUTTON_X, KeyCode::E},
                   {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::Left}, {SDL_CONTROLLER_BUTTON_GUIDE, KeyCode::None}};
    for (const auto& c : buttons) EXPECT_EQ(Window::KeyFromGamepadButton(c.Button), c.Key) << c.Button;

    // W, A, S, D held by the stick; SDL's y grows downwards.
    using Keys = std::array<bool, 4>;
    // Each axis is judged by itself, so the diagonal (0.7, 0.7) holds both S and D, while a drift
    // of 0.2 and -0.3 holds nothing.
    const struct {
        float X, Y;
        Keys Held;
    } sticks[] = {{0.0f, 0.0f, Keys{}},
                  {0.2f, -0.3f, Keys{}},  // inside the dead zone: a resting stick drifts a little
                  {0.0f, -1.0f, Keys{true, false, false, false}},
                  {-0.9f, 0.0f, Keys{false, true, false, false}},
                  {0.7f, 0.7f, Keys{false, false, true, true}}};
    for (const auto& c : sticks) EXPECT_EQ(Window::KeysFromStick(c.X, c.Y), c.Held) << c.X << ", " << c.Y;
}

// Gives each test a Runtime and a hidden window, plus helpers that build one SDL event and pass it
// straight to HandleEvent. Going round SDL's queue makes the effect of an event visible as soon as
// the helper returns.
class WindowEventsTest : public ::testing::Test {
protected:
    // The driver variable has to be set before Window::Open, because SDL picks its video driver
    // when video starts. A skip here also skips the test body, so the tests can use _window
    // without a null check.
    void SetUp() override {
        testsupport::KeepGraphicsDriverLoaded();
        // SDL's offscreen driver: a real window and context with no display needed.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowOptions options;
        options.Hidden = true;
        _window = Window::Open(options);
        if (!_window) GTEST_SKIP() << "SDL cannot open even an offscreen window here";
    }
    // Runs after a skipped SetUp as well, when _window is null and the reset does nothing. The
    // variable is cleared so that later tests in the process don't inherit the offscreen driver.
    void TearDown() override {
        _window.reset();
        unsetenv("SDL_VIDEODRIVER");
    }

    void Send(SDL_Event e) { _window->HandleEvent(e); }
    // SDL_Event is a union, and motion and button events keep x and y in different members, so the
    // type decides which ones are filled. Coordinates are window points from the top left.
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Send(e);
    }
    void WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Send(e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, measured from the top
    // left, not as points.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Send(e);
    }

    Runtime _rt;
    std::unique_ptr<Window> _window;
};

// Follows one press through Began, Moved and Ended. At 720x1280 there are no bars, so only y
// changes: 1280 - 1180 = 100 for the press and 1280 - 1170 = 110 for the move.
TEST_F(WindowEventsTest, MouseIsTouchZeroInLetterboxedPicturePixels) {
    EXPECT_EQ(_window->PictureSize(), glm::ivec2(720, 1280));
    EXPECT_EQ(Input::ScreenSize(), glm::ivec2(720, 1280));
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 1180);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).FingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).Position, glm::vec2(100, 100));
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    _rt.StepFrames(1);
    Mouse(SDL_MOUSEMOTION, 120, 1170);
    EXPECT_EQ(Input::GetTouch(0).Position, glm::vec2(120, 110));
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Moved);
    Mouse(SDL_MOUSEBUTTONUP, 120, 1170);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    // The ended touch stays readable for the rest of its frame and is gone once the frame has been
    // stepped.
    _rt.StepFrames(1);
    EXPECT_EQ(Input::TouchCount(), 0);

    // Wider window: the picture sits in the middle, and presses on the bars are not touches.
    SDL_SetWindowSize(_window->Handle(), 1000, 1280);
    // The event is handed over directly because the new picture rect is checked on the very next
    // line.
    WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    ASSERT_EQ(_window->PictureRect(), glm::ivec4(140, 0, 720, 1280));
    Mouse(SDL_MOUSEBUTTONDOWN, 50, 600);
    EXPECT_EQ(Input::TouchCount(), 0);
    Mouse(SDL_MOUSEMOTION, 60, 600);  // not pressed: no touch either
    EXPECT_EQ(Input::TouchCount(), 0);
    // Just inside the left edge of the picture: 150 - 140 = 10 across and 1280 - 1260 = 20 up.
    Mouse(SDL_MOUSEBUTTONDOWN, 150, 1260);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Position, glm::vec2(10, 20));
}

// SDL finger ids can be any number, so the window gives out its own, starting at 1 because 0
// belongs to the mouse. Finger 42 lands at 0.25 * 720 = 180 and (1 - 0.75) * 1280 = 320.
TEST_F(WindowEventsTest, FingersGetSmallIdsFromOneAndReuseThem) {
    Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f);
    Finger(SDL_FINGERDOWN, 42, 0.25f, 0.75f);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).FingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).FingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).Position, glm::vec2(180, 320));
    Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f);
    // Steps past the frame in which finger 9001 ended, so that its touch is gone and id 1 is free
    // for the next finger.
    _rt.StepFrames(1);
    Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f);
    bool reused = false;
    // Searches all touches, since the place of the new touch in the list is not part of what is
    // promised.
    for (const Touch& t : Input::Touches()) reused = reused || (t.FingerId == 1 && t.Phase == TouchPhase::Began);
    EXPECT_TRUE(reused);
    Finger(SDL_FINGERMOTION, 12345, 0.1f, 0.1f);  // a finger never seen going down is ignored
    // The two are finger 42, still down, and finger 7.
    EXPECT_EQ(Input::TouchCount(), 2);
}

// Lost focus and minimising are separate reasons to pause, and the app runs again only when
// neither holds. The steps share one window, so each row depends on the rows before it.
TEST_F(WindowEventsTest, FocusAndMinimisePauseTheAppAndCloseQuits) {
    struct Step {
        Uint8 Event;
        bool Paused;
    } steps[] = {{SDL_WINDOWEVENT_FOCUS_LOST, true},
                 {SDL_WINDOWEVENT_MINIMIZED, true},
                 {SDL_WINDOWEVENT_FOCUS_GAINED, true},  // still minimised
                 {SDL_WINDOWEVENT_RESTORED, false},
                 {SDL_WINDOWEVENT_MINIMIZED, true},
                 {SDL_WINDOWEVENT_RESTORED, false}};
    for (const auto& s : steps) {
        WindowEvent(s.Event);
        EXPECT_EQ(_rt.ApplicationPaused(), s.Paused) << static_cast<int>(s.Event);
    }

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_w;
    Send(key);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    // Ends the frame of the press, so that a GetKeyDown seen after the repeat could only come from
    // the repeat itself.
    _rt.StepFrames(1);
    key.key.repeat = 1;
    Send(key);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));  // held keys repeat without new presses
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    key.type = SDL_KEYUP;
    key.key.repeat = 0;
    Send(key);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));

    EXPECT_FALSE(_rt.QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Send(quit);
    EXPECT_TRUE(_rt.QuitRequested());
    EXPECT_TRUE(_window->CloseRequested());
}

// Draws a red quad over the lower half of the picture and reads it back. The picture stays
// 720x1280 although the window is 1000 wide, so the bars are not part of what ReadPixels returns.
TEST_F(WindowEventsTest, WindowedRendererDrawsTheLetterboxedPicture) {
    if (!Renderer::InitWindowed(*_window)) GTEST_SKIP() << "the offscreen window has no usable GL";
    SDL_SetWindowSize(_window->Handle(), 1000, 1280);
    WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    EXPECT_EQ(Renderer::Kind(), RendererKind::Windowed);
    EXPECT_EQ(Renderer::PictureSize(), glm::ivec2(720, 1280));
    DrawList2D list;
    const glm::vec2 corners[4] = {{0, 0}, {720, 0}, {720, 640}, {0, 640}};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    list.AddQuad(corners, uvs, {1, 0, 0, 1}, 0);
    Renderer::SubmitUI(list, 0);
    _rt.StepFrames(1);
    _window->Present();
    std::vector<uint8_t> pixels;
    glm::ivec2 size;
    ASSERT_TRUE(Renderer::ReadPixels(pixels, size));
    EXPECT_EQ(size, glm::ivec2(720, 1280));
    // Rows come back top first with four bytes a pixel, so the bottom left pixel starts at 1279 *
    // 720 * 4 = 3683520. The byte there is its red channel.
    const size_t bottomLeft = (static_cast<size_t>(size.y - 1) * static_cast<size_t>(size.x)) * 4;
    EXPECT_EQ(pixels[bottomLeft], 255);
    EXPECT_EQ(pixels[0], 0);  // top-left stays black
    // Closing the window frees the renderer's GL objects with their context.
    _window.reset();
    EXPECT_EQ(Renderer::Kind(), RendererKind::Null);
}

TEST_F(WindowEventsTest, F12SavesThePictureAsAPngInTheScreenshotFolder) {
    const std::filesystem::path folder = std::filesystem::path(FEATHER_RENDER_OUT_DIR) / "window-f12";
    // Clears pictures from an earlier run, which would otherwise be counted below.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The screenshot folder is an option given at opening, so the fixture's window is closed and
    // another opened with it set.
    _window.reset();
    WindowOptions options;
    options.Hidden = true;
    options.ScreenshotFolder = folder.string();
    _window = Window::Open(options);
    ASSERT_NE(_window, nullptr);
    if (!Renderer::InitWindowed(*_window)) GTEST_SKIP() << "the offscreen window has no usable GL";
    _rt.StepFrames(1);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F12;
    Send(e);
    int pngs = 0;
    // The folder is read right after the key event with no further frame, so the picture must be
    // written before HandleEvent returns.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".png" && entry.file_size() > 0) ++pngs;
    }
    EXPECT_EQ(pngs, 1);
    _window.reset();
}

}  // namespace

namespace {

// A virtual gamepad plugged in before the window opens: its button and stick reach the game
// as the keys it already knows, and unplugging it lets go of everything it held.
TEST(WindowGamepadTest, TheFirstGamepadPressesTheGamesKeysAndLetsGoWhenUnplugged) {
    // Uses no fixture, because the pad has to be attached before the window opens.
    testsupport::KeepGraphicsDriverLoaded();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The hidden test window never has the focus, and SDL drops pad events without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << "no gamepad support: " << SDL_GetError();
    const int device =
        SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    {
        // This scope destroys the window before the gamepad subsystem is shut down below.
        WindowOptions options;
        options.Hidden = true;
        auto window = Window::Open(options);
        if (!window) GTEST_SKIP() << "SDL cannot open even an offscreen window here";
        Input::Reset();
        auto pump = [&] {
            // The update turns the values set on the virtual pad into SDL events, which PumpEvents
            // then takes from the queue. In the other order the window would see them one pump
            // late.
            SDL_JoystickUpdate();
            window->PumpEvents();
        };
        pump();
        ASSERT_TRUE(window->HasGamepad());

        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
        // Close to the full -32768 of an SDL axis, about -0.98, so well outside the dead zone.
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32000);
        pump();
        EXPECT_TRUE(Input::GetKey(KeyCode::Space));
        EXPECT_TRUE(Input::GetKey(KeyCode::A));
        EXPECT_FALSE(Input::GetKey(KeyCode::D));

        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
        pump();
        EXPECT_FALSE(Input::GetKey(KeyCode::Space));
        EXPECT_TRUE(Input::GetKey(KeyCode::Escape));

        // The stick is still left and Start still down at this point, so A and Escape can only be
        // let go by the unplugging itself.
        SDL_JoystickClose(pad);
        pad = nullptr;
        SDL_JoystickDetachVirtual(device);
        pump();
        EXPECT_FALSE(Input::GetKey(KeyCode::A));
        EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
        Input::Reset();
    }
    if (pad) SDL_JoystickClose(pad);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
