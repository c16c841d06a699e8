// The green-light info panel: the blinking light before the first green, the tutorial, the
// warning during red, the green-phase fill, and the count it inherits.
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "GameAsset/MiniGames/GreenLightRedLight/UI/PanelInfo.h"
#include "GreenLightTestKit.h"

namespace glrl_test {
namespace {

// The fixture builds the panel with its child objects and hands them over through setters before
// Build awakens the field. No doll is added, so after StartGame the test raises the green and red
// events itself and picks their lengths. The panel answers an event inside the Raise call, which
// is why sprites, warning and fill are checked with no frame stepped in between; only the blink
// and the fill need time to pass.
class PanelInfoTest : public GreenLightField {
protected:
    void MakePanel() {
        auto* object = engine::GameObject::Create("PanelInfo", root);
        tutorial = engine::GameObject::Create("Tutorial", object);
        warning = engine::GameObject::Create("Warning", object);
        warning->SetActive(false);
        light = engine::GameObject::Create("Light", object)->AddComponent<engine::Image>();
        fill = engine::GameObject::Create("Fill", object)->AddComponent<engine::Image>();
        count = engine::GameObject::Create("Count", object)->AddComponent<engine::Text>();
        panel = object->AddComponent<PanelInfo>();
        panel->SetTutorial(tutorial);
        panel->SetWarning(warning);
        panel->SetLightColor(light);
        panel->SetLightSprites(green, red);
        panel->SetGreenLightCoolDown(fill);
        panel->SetPlayerCountTxt(count);
    }
    // Sprites are told apart by texture number alone, so green and red need different ones.
    bool ShowsGreen() const { return light->GetSprite().Texture == green.Texture; }

    engine::Sprite green{101};
    engine::Sprite red{202};
    engine::GameObject* tutorial = nullptr;
    engine::GameObject* warning = nullptr;
    engine::Image* light = nullptr;
    engine::Image* fill = nullptr;
    engine::Text* count = nullptr;
    PanelInfo* panel = nullptr;
};

TEST_F(PanelInfoTest, BlinksEverySecondUntilTheFirstGreenThenFollowsTheDoll) {
    AddRunner("Player", "Player");
    AddRunner("Bot");
    MakePanel();
    Build();
    // Both enlisted runners are alive, the player included.
    EXPECT_EQ(count->GetText(), "2/2");
    EXPECT_TRUE(ShowsGreen());
    rt.StepSeconds(1.0f);
    EXPECT_FALSE(ShowsGreen());
    rt.StepSeconds(1.0f);
    EXPECT_TRUE(ShowsGreen());
    rt.StepSeconds(1.0f);
    EXPECT_FALSE(ShowsGreen());
    EXPECT_TRUE(tutorial->ActiveSelf());

    controller->StartGame();
    EXPECT_FALSE(tutorial->ActiveSelf());

    EventManager::OnGreenLightShow.Raise(5.0f);
    EXPECT_FALSE(panel->IsBlinking());
    EXPECT_TRUE(ShowsGreen());
    EXPECT_FALSE(warning->ActiveSelf());
    EXPECT_TRUE(fill->Enabled());
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
    // Half of the 5 s phase gives 2.5 / 5 = 0.5; one frame moves the fill by only about 0.003,
    // well inside the tolerance.
    rt.StepSeconds(2.5f);
    EXPECT_NEAR(fill->FillAmount(), 0.5f, 0.02f) << "linear over the green phase";
    // Now 5.1 s into a 5 s phase: the fill must stop at 1 and not run past it.
    rt.StepSeconds(2.6f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
    EXPECT_TRUE(ShowsGreen()) << "no blinking any more";

    EventManager::OnRedLightShow.Raise();
    EXPECT_FALSE(ShowsGreen());
    EXPECT_TRUE(warning->ActiveSelf());
    EXPECT_FALSE(fill->Enabled());
    rt.StepSeconds(2.0f);
    EXPECT_FALSE(ShowsGreen());

    EventManager::OnGreenLightShow.Raise(3.0f);
    EXPECT_FALSE(warning->ActiveSelf());
    // The first green left the fill at 1, so this shows that it is reset.
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f) << "each green fills from empty";
}

}  // namespace
}  // namespace glrl_test
