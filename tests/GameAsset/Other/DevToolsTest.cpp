/*
 * Drives the frame counter, the key cheats and the cheat panel frame by frame, with coins kept by
 * a DataManager over an in-memory save store. A test turns the DevTools switch on if it needs it,
 * builds its objects in an empty scene, steps time through Rt, then reads the label, the coin
 * balance or the state of the objects. The switch, the time scale and the injected keys are
 * reached through static calls and outlive a test, so TearDown puts them back for the next one.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Save/SaveStore.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/Other/Cheat.h"
#include "GameAsset/Other/DevTools.h"
#include "GameAsset/Other/FPSDisplay.h"
#include "GameAsset/Other/PanelCheat.h"
#include "MyLib/UI/UIManager/UIManager.h"

namespace {

class DevToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SaveStore::OpenInMemory();
        // The skin in the catalog below names this template, so the two strings have to stay
        // equal.
        engine::Templates::Register("DevTest_Skin", [](engine::GameObject&) {});
        engine::SceneManager::RegisterScene("DevToolsTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("DevToolsTest");
        auto* object = engine::GameObject::Create("DataManager");
        // Inactive while it is filled in, so that DataManager wakes with its skin catalog already
        // set.
        object->SetActive(false);
        Data = object->AddComponent<DataManager>();
        Data->SetSkinInfoSO(std::make_shared<SkinInfoSO>(
            std::vector<SkinInfo>{SkinInfo(1, "Free", "DevTest_Skin", 0, true)}));
        object->SetActive(true);
        engine::Input::Reset();
    }
    void TearDown() override {
        DevTools::SetEnabled(false);
        engine::Time::SetTimeScale(1.0f);
        engine::Input::Reset();
    }

    int Coins() const { return Data->CurrencyData()->Coin(); }

    // The counter is built on an inactive object and activated last, so it wakes with its label in
    // place. The label sits on a child object, and tests reach it through DisplayTxt.
    FPSDisplay* MakeCounter() {
        auto* object = engine::GameObject::Create("FPSDisplay");
        object->SetActive(false);
        auto* label = engine::GameObject::Create("Label", object)->AddComponent<engine::Text>();
        auto* fps = object->AddComponent<FPSDisplay>();
        fps->SetDisplayTxt(label);
        object->SetActive(true);
        return fps;
    }

    // A member rather than a local of SetUp: it exists before SetUp loads the scene and is
    // destroyed only after TearDown has run.
    engine::Runtime Rt;
    DataManager* Data = nullptr;
};

TEST_F(DevToolsTest, TheCounterShowsWholeFramesPerSecondOfRealTimeAtMostTwiceASecond) {
    DevTools::SetEnabled(true);
    engine::Text* label = MakeCounter()->DisplayTxt();
    Rt.StepFrames(1, 1.0f / 30.0f);
    EXPECT_EQ(label->GetText(), "");  // nothing until a half second has been counted

    struct Case {
        const char* Name;
        float TimeScale;
        float FrameSeconds;
        int Rate;
    };
    // A paused game (time scale 0) still runs its frames: the counter must show their rate.
    const Case cases[] = {
        {"running at 60", 1.0f, 1.0f / 60.0f, 60},
        {"paused at 60", 0.0f, 1.0f / 60.0f, 60},
        {"slow motion at 40", 0.25f, 1.0f / 40.0f, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::Time::SetTimeScale(c.TimeScale);
        // A second holds two refreshes. The first may still count frames left from the case
        // before, but the text read below comes from the second, which covers frames of this case
        // alone.
        Rt.StepSeconds(1.0f, c.FrameSeconds);
        // Truncated, and the frame times do not sum to exactly half a second: 59 is 60.
        const std::string& text = label->GetText();
        ASSERT_TRUE(text.ends_with(" FPS")) << text;
        // stoi stops at the first character that is not a digit, so "59 FPS" gives 59.
        const int shown = std::stoi(text);
        EXPECT_TRUE(shown == c.Rate || shown == c.Rate - 1) << text;
    }

    // Over one second at 60 frames a second the label is rewritten twice, not every frame.
    engine::Time::SetTimeScale(1.0f);
    int changes = 0;
    for (int i = 0; i < 60; ++i) {
        // Emptying the label first makes a rewrite visible even when the new text equals the old
        // one.
        label->SetText("");
        Rt.StepFrames(1);
        if (!label->GetText().empty()) ++changes;
    }
    EXPECT_EQ(changes, 2);
}

TEST_F(DevToolsTest, TheCounterIsHiddenUnlessTheToolsOrTheSettingAskForIt) {
    engine::Text* label = MakeCounter()->DisplayTxt();
    Rt.StepSeconds(1.0f);
    // The tools were not switched on here, so the counter has to hide its label by itself.
    EXPECT_FALSE(label->Enabled());
    DevTools::SetShowFrameCounter(true);
    Rt.StepSeconds(1.0f);
    EXPECT_TRUE(label->Enabled());
    // The choice is also written to the save store, under this key.
    EXPECT_TRUE(engine::SaveStore::GetBool("Show_frame_counter"));
}

TEST_F(DevToolsTest, WithoutTheToolsBothCheatsRemoveTheirObjectsAtOnce) {
    auto* cheat = engine::GameObject::Create("Cheat");
    cheat->AddComponent<Cheat>();
    auto* panel = engine::GameObject::Create("PanelCheat");
    panel->AddComponent<PanelCheat>();
    // The objects are destroyed during the frames below, so they are watched through Ref, which
    // can still be asked afterwards; the raw pointers must not be used by then.
    const engine::Ref<engine::GameObject> cheatRef(cheat), panelRef(panel);
    // The key is held from the first frame, so a cheat that acted even once before its removal
    // would show up in the coin balance.
    engine::Input::InjectKey(engine::KeyCode::KeypadPlus, true);
    Rt.StepFrames(3);
    EXPECT_TRUE(cheatRef.IsDestroyed());
    EXPECT_TRUE(panelRef.IsDestroyed());
    EXPECT_EQ(Coins(), 0);
}

TEST_F(DevToolsTest, KeptCheatsAddAndTakeCoinsPerFrameHeldAndWinOnlyInAGame) {
    DevTools::SetEnabled(true);
    engine::GameObject::Create("Cheat")->AddComponent<Cheat>();
    // A frame with no key down lets the cheat start before the counted frames begin.
    Rt.StepFrames(1);

    engine::Input::InjectKey(engine::KeyCode::KeypadPlus, true);
    // Coins move by 1000 for a frame held: ten frames give 10000, and the four frames of minus
    // below leave 6000. The frame after each release adds nothing, which keeps the totals exact.
    Rt.StepFrames(10);
    engine::Input::InjectKey(engine::KeyCode::KeypadPlus, false);
    Rt.StepFrames(1);
    EXPECT_EQ(Coins(), 10000);

    engine::Input::InjectKey(engine::KeyCode::KeypadMinus, true);
    Rt.StepFrames(4);
    engine::Input::InjectKey(engine::KeyCode::KeypadMinus, false);
    Rt.StepFrames(1);
    EXPECT_EQ(Coins(), 6000);

    engine::LogCapture log;
    engine::Input::InjectKey(engine::KeyCode::W, true);
    // No mini-game exists in this scene, so the win key can only report an error.
    Rt.StepFrames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Not in game play"));
}

TEST_F(DevToolsTest, TheCheatPanelHidesEveryPanelAddsMoneyAndFoldsAway) {
    DevTools::SetEnabled(true);
    auto* managerObject = engine::GameObject::Create("UIManager");
    // Both panels are attached before the manager wakes, so that it can find them beneath it.
    managerObject->SetActive(false);
    auto* withGroup = engine::GameObject::Create("PanelA", managerObject);
    withGroup->AddComponent<UIPanelBase>();
    // Half transparent is neither of the values the toggle writes, so the checks prove that it
    // sets 0 and then 1 instead of restoring the earlier alpha.
    withGroup->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    auto* without = engine::GameObject::Create("PanelB", managerObject);
    without->AddComponent<UIPanelBase>();
    managerObject->AddComponent<UIManager>();
    managerObject->SetActive(true);

    auto* panelObject = engine::GameObject::Create("PanelCheat");
    auto* cheatUI = engine::GameObject::Create("CheatUI", panelObject);
    auto* panel = panelObject->AddComponent<PanelCheat>();
    panel->SetCheatUI(cheatUI);
    Rt.StepFrames(1);

    panel->OnClickToggleUI();
    // PanelB was built without a CanvasGroup, so the toggle itself must have added one.
    ASSERT_NE(without->GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_FLOAT_EQ(withGroup->GetComponent<engine::CanvasGroup>()->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(without->GetComponent<engine::CanvasGroup>()->Alpha(), 0.0f);
    panel->OnClickToggleUI();
    EXPECT_FLOAT_EQ(withGroup->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(without->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);

    panel->OnClickAddMoney();
    EXPECT_EQ(Coins(), 1000);
    panel->OnClickToogleCheatUI();
    EXPECT_FALSE(cheatUI->ActiveSelf());
    panel->OnClickToogleCheatUI();
    EXPECT_TRUE(cheatUI->ActiveSelf());
}

}  // namespace
