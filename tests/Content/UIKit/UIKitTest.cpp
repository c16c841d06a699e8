// The kit's builders make panels that a finger can use: buttons take taps through the real
// input path, a backdrop swallows touches meant for what lies behind, bars fill.
#include "Content/UI/Kit/UIKit.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UI.h"

#include <gtest/gtest.h>

namespace {

using namespace content;

// GoogleTest builds a new fixture for each test, so each one gets its own Runtime. The screen size
// is static and would outlive the fixture, so TearDown puts 720 by 1280 back for the tests that
// follow.
class UIKitTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Input::SetScreenSize({1080, 1920}); }
    void TearDown() override { engine::Input::SetScreenSize({720, 1280}); }
    // Steps a frame after the press and another after the release, so button handlers have run by
    // the time this returns and counters can be checked at once.
    void TapAt(glm::vec2 point) {
        engine::UI::Press(point);
        rt.StepFrames(1);
        engine::UI::Release(point);
        rt.StepFrames(1);
    }
    engine::Runtime rt;
};

TEST_F(UIKitTest, ButtonsTakeTapsAndABackdropShieldsWhatLiesBehind) {
    int behind = 0, play = 0, close = 0;
    engine::Canvas* lower = ui::MakeCanvas("Lower", 0);
    ui::MakeButton(lower->GetGameObject(), "Behind", {0.5f, 0.5f}, {0, -700}, {400, 140}, ui::ButtonStyle::Secondary,
                   "Behind", "OnClickBehind", this, [&] { ++behind; });
    engine::Canvas* canvas = ui::MakeCanvas("Panels");
    engine::GameObject* panel = ui::Fill(canvas->GetGameObject(), "PanelTest");
    // The backdrop goes in before the card. The card's own buttons must still get their taps,
    // while touches outside the card stop at the backdrop.
    ui::Backdrop(panel);
    engine::Image* face = ui::Card(panel, "Card", {900, 1000});
    ui::CardHeader(face->GetGameObject(), "Hello");
    engine::Button* playButton = ui::MakeButton(face->GetGameObject(), "Play", {0.5f, 0.0f}, {0, 80}, {500, 160},
                                                ui::ButtonStyle::Primary, "PLAY", "OnClickPlay", this, [&] { ++play; });
    // The size asked for is 160 by 120, deliberately not square, so equal sides below can only
    // come from the IconRound style.
    engine::Button* closeButton = ui::MakeButton(face->GetGameObject(), "Close", {1.0f, 1.0f}, {20, 20}, {160, 120},
                                                 ui::ButtonStyle::IconRound, "X", "OnClickClose", this, [&] { ++close; });
    rt.StepFrames(1);

    EXPECT_EQ(playButton->HandlerName(), "OnClickPlay");
    const glm::vec2 closeSize = engine::RectTransform::Find(closeButton->GetGameObject())->SizeDelta();
    EXPECT_EQ(closeSize.x, closeSize.y);  // round buttons are discs
    TapAt(*engine::UI::ScreenCenter(playButton->GetGameObject()));
    TapAt(*engine::UI::ScreenCenter(closeButton->GetGameObject()));
    // Behind is anchored at the middle of a 1080 by 1920 screen and moved down 700, so its centre
    // is at (540, 260).
    TapAt({540, 960 - 700});  // the backdrop covers the lower canvas's button
    EXPECT_EQ(play, 1);
    EXPECT_EQ(close, 1);
    EXPECT_EQ(behind, 0);
    // Hiding the panel takes the backdrop away with it. The same point now reaches the button,
    // which shows that the earlier miss came from the backdrop and not from a wrong position.
    panel->SetActive(false);
    TapAt({540, 960 - 700});
    EXPECT_EQ(behind, 1);
}

TEST_F(UIKitTest, CoinCounterAndProgressBarStartEmptyAndFill) {
    engine::Canvas* canvas = ui::MakeCanvas("Hud");
    // Anchored to the top-right corner, the counter needs negative offsets to move inward;
    // positive ones would push it off the screen.
    ui::CoinCounter coins = ui::MakeCoinCounter(canvas->GetGameObject(), "Coins", {1.0f, 1.0f}, {-40, -40});
    ui::ProgressBar bar = ui::MakeProgressBar(canvas->GetGameObject(), "Bar", {0.5f, 0.0f}, {0, 200}, {800, 60});
    rt.StepFrames(1);
    EXPECT_EQ(coins.Amount->GetText(), "0");
    EXPECT_EQ(bar.Fill->FillAmount(), 0.0f);
    const engine::UIRect pill = engine::RectTransform::Find(coins.Root)->WorldRect();
    EXPECT_LE(pill.Max.x, 1080.0f);  // inside the screen at the top-right corner
    EXPECT_LE(pill.Max.y, 1920.0f);
    bar.Fill->SetFillAmount(0.5f);
    rt.StepFrames(1);
    const engine::UIRect fill = engine::RectTransform::Find(bar.Fill->GetGameObject())->WorldRect();
    // Filling cuts the drawn picture and leaves the rectangle alone. At half fill an 800 wide bar
    // keeps more than 700, where a bar resized to its amount would measure about 400.
    EXPECT_GT(fill.Width(), 700.0f);
    EXPECT_EQ(bar.Fill->Type(), engine::ImageType::Filled);
}

}  // namespace
