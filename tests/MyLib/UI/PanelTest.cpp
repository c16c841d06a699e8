// The panel contract: instant and animated show and hide with their callbacks, the
// registry's warnings, and the one-handler-at-a-time button guard.
#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/Core/Input.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "MyLib/UI/PanelAnimations/PanelAnimations.h"
#include "MyLib/UI/PanelConsole/PanelConsole.h"
#include "MyLib/UI/UIManager/UIManager.h"
#include "MyLib/UI/UIPanelBase/UIPanelBase.h"
#include "MyLib/Util/UIHelper.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Types without behaviour of their own, needed because the registry looks panels up by type.
// PanelUnused is never created, so asking for it gives the unregistered case.
class PanelA : public UIPanelBase {};
class PanelB : public UIPanelBase {};
class PanelUnused : public UIPanelBase {};

constexpr float kFrame = 1.0f / 60.0f;

// Gives each test a runtime of its own, as GoogleTest builds a new fixture object per test, with
// helpers to make panels and to wait for their callbacks.
class PanelTest : public ::testing::Test {
protected:
    // The time scale is global and outlives the fixture; the test that sets it to 0 would
    // otherwise leave time frozen for the tests after it.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    template <typename T = PanelA>
    T* MakePanel(const char* name, bool active, std::optional<PanelAnimation> animation = std::nullopt,
                 engine::GameObject* parent = nullptr) {
        auto* object = engine::GameObject::Create(name, parent);
        object->SetActive(false);  // awakens on activation, as a builder's objects do after the build
        engine::RectTransform::Of(object);
        auto* panel = object->AddComponent<T>();
        // Attached while the object is still inactive, so the animation is in place when the panel
        // awakens.
        if (animation) PanelAnimations::Attach(panel, *animation);
        object->SetActive(active);
        return panel;
    }
    // Steps single frames until the flag is set; the unscaled seconds it took, or -1.
    float SecondsUntil(const bool& flag, float limit = 3.0f) {
        // Unscaled time goes on at a time scale of 0, so the limit also ends a wait in a frozen
        // game. The flag is a reference, set by the panel's callback during one of the steps.
        const double start = engine::Time::UnscaledTime();
        while (!flag && engine::Time::UnscaledTime() - start < limit) rt.Step(kFrame);
        // -1 marks a timeout and 0 a flag that was already set, so a caller's check for more than
        // 0 rules out both.
        return flag ? static_cast<float>(engine::Time::UnscaledTime() - start) : -1.0f;
    }

    engine::Runtime rt;
};

TEST_F(PanelTest, WithoutAnAnimatorShowAndHideCallBackWithinTheCall) {
    UIPanelBase* panel = MakePanel("Panel", false);
    rt.StepFrames(1);
    int shown = 0, hidden = 0;
    panel->Show([&] { ++shown; });
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
    panel->Hide([&] { ++hidden; });
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
    rt.StepSeconds(1.0f);
    EXPECT_EQ(shown + hidden, 2);  // nothing pending runs them again
}

TEST_F(PanelTest, HideOfAnInactiveOrDisabledAnimatedPanelIsImmediateAndLeavesTheAnimatorAlone) {
    for (bool disableInstead : {false, true}) {
        SCOPED_TRACE(disableInstead ? "component disabled" : "object inactive");
        UIPanelBase* panel = MakePanel("Panel", true, PanelAnimation::Pop);
        rt.StepFrames(2);
        if (disableInstead) {
            panel->SetEnabled(false);
        } else {
            panel->GetGameObject()->SetActive(false);
        }
        bool hidden = false;
        panel->Hide([&] { hidden = true; });
        EXPECT_TRUE(hidden);
        EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
        // Nothing waits for the hide state on this path, and a hide request left on the animator
        // could still be pending when the panel is next shown.
        EXPECT_FALSE(panel->Anim()->GetBool("Hide"));
    }
}

TEST_F(PanelTest, AnimatedShowPlaysOnRealTimeAndReportsOnceThroughEvenWhilePaused) {
    UIPanelBase* panel = MakePanel("Panel", false, PanelAnimation::Pop);
    rt.StepFrames(1);
    engine::Time::SetTimeScale(0.0f);  // the pause panel shows with the game frozen
    auto* group = panel->GetGameObject()->GetComponent<engine::CanvasGroup>();
    bool shown = false;
    panel->Show([&] { shown = true; });
    EXPECT_FALSE(shown);
    EXPECT_LT(group->Alpha(), 0.05f);  // the first drawn frame is the start of the pop
    rt.StepSeconds(0.1f);
    EXPECT_GT(group->Alpha(), 0.3f);
    EXPECT_LT(panel->GetTransform().LocalScale().x, 0.99f);
    const float took = SecondsUntil(shown);
    // SecondsUntil starts counting 0.1 s after Show, hence the subtraction. The whole show may end
    // 2 frames (about 0.033 s) before kShowSeconds or 3 frames (0.05 s) after it, as the end is
    // only noticed on a frame.
    EXPECT_GE(took, PanelAnimations::kShowSeconds - 0.1f - 2 * kFrame);
    EXPECT_LE(took, PanelAnimations::kShowSeconds - 0.1f + 3 * kFrame);
    EXPECT_NEAR(group->Alpha(), 1.0f, 1e-4f);
    EXPECT_NEAR(panel->GetTransform().LocalScale().x, 1.0f, 1e-3f);
}

TEST_F(PanelTest, AnimatedHideWaitsForTheHideStateThenDeactivatesAndReShowRestartsTheEntry) {
    UIPanelBase* panel = MakePanel("Panel", false, PanelAnimation::SlideUp);
    auto* rect = engine::RectTransform::Find(panel->GetGameObject());
    rect->SetAnchoredPosition({0, 100});  // as a builder places it, before it first shows
    panel->GetGameObject()->SetActive(true);
    rt.StepSeconds(0.5f);
    EXPECT_NEAR(rect->AnchoredPosition().y, 100.0f, 1e-3f);  // settled where the builder put it
    bool hidden = false;
    panel->Hide([&] { hidden = true; });
    rt.StepSeconds(0.1f);
    EXPECT_EQ(panel->Anim()->CurrentStateName(), "Hide");
    EXPECT_LT(rect->AnchoredPosition().y, 100.0f);
    EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
    EXPECT_GT(SecondsUntil(hidden), 0.0f);
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
    // The hide was requested at about 0.5 s on the runtime's clock, so the panel may not go before
    // the full hide time has passed since then.
    EXPECT_GE(engine::Time::UnscaledTime(), 0.5 + PanelAnimations::kHideSeconds);

    bool shown = false;
    panel->Show([&] { shown = true; });
    EXPECT_EQ(panel->Anim()->CurrentStateName(), "Show");
    EXPECT_FLOAT_EQ(panel->Anim()->CurrentStateTime(), 0.0f);
    // The start pose is applied inside Show, before any frame, so the panel is not drawn where the
    // hide left it. The offset counts from the builder's 100, not from the hidden position;
    // otherwise the panel would settle lower after each round.
    EXPECT_NEAR(rect->AnchoredPosition().y, 100.0f - PanelAnimations::kSlideDistance, 1e-3f);
    EXPECT_GT(SecondsUntil(shown), 0.0f);
    EXPECT_NEAR(rect->AnchoredPosition().y, 100.0f, 1e-3f);
}

TEST_F(PanelTest, ShowCompletesAsSoonAsTheEntryStateMovesOnBeforeItEnds) {
    // A long intro that hands over to an idle loop after a third of a second.
    auto intro = std::make_shared<engine::AnimationClip>("Intro", 5.0f, false);
    intro->Add("", engine::TrackProperty::Scale, {{0.0f, glm::vec3(1.0f)}, {5.0f, glm::vec3(2.0f)}});
    auto controller = std::make_shared<engine::AnimatorController>("IntroThenIdle");
    controller->AddParameter("Hide", engine::AnimatorParameterType::Trigger);
    const int show = controller->AddState("Intro", intro);
    const int idle = controller->AddState("Idle", nullptr);
    controller->SetDefaultState(show);
    engine::AnimatorTransition next;
    next.From = show;
    next.To = idle;
    next.HasExitTime = true;
    // The exit time is a fraction of the clip: 0.3 / 5 = 0.06. With no blend the state changes at
    // about 0.3 s, inside the 0.2 to 0.4 s window checked below.
    next.ExitTime = 0.3f / 5.0f;
    next.Duration = 0.0f;
    controller->AddTransition(next);

    UIPanelBase* panel = MakePanel("Panel", false);
    auto* animator = panel->GetGameObject()->AddComponent<engine::Animator>();
    animator->SetController(controller);
    // The panel has to know its animator before Show, since a panel without one calls back at
    // once.
    panel->SetAnim(animator);
    rt.StepFrames(1);
    bool shown = false;
    panel->Show([&] { shown = true; });
    const float took = SecondsUntil(shown);
    EXPECT_GT(took, 0.2f);  // never before the settling wait
    EXPECT_LT(took, 0.4f);  // long before the intro's five seconds
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(PanelTest, DeactivatingAPanelDuringItsShowDropsTheCallback) {
    UIPanelBase* panel = MakePanel("Panel", false, PanelAnimation::Fade);
    rt.StepFrames(1);
    bool shown = false;
    panel->Show([&] { shown = true; });
    rt.StepSeconds(0.1f);
    panel->GetGameObject()->SetActive(false);
    // One second outlasts the fade, so a callback that was merely late would show up. Code waiting
    // on a show must allow for the panel being switched off meanwhile.
    rt.StepSeconds(1.0f);
    EXPECT_FALSE(shown);
}

TEST_F(PanelTest, RegistryFindsPanelsByTypeAndWarnsOnDuplicatesAndUnknownTypes) {
    engine::LogCapture log;
    auto* root = engine::GameObject::Create("UIManager");
    auto* a = MakePanel<PanelA>("PanelA", false, std::nullopt, root);
    MakePanel<PanelB>("PanelB", true, std::nullopt, root);
    // Same type under another object name: duplicates are judged by type. This one still counts
    // among the three panels, but Get returns the earlier one.
    MakePanel<PanelA>("PanelA2", false, std::nullopt, root);
    root->AddComponent<UIManager>();  // collects what is below it when it awakens
    rt.StepFrames(1);
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->Panels().size(), 3u);  // inactive ones included
    EXPECT_EQ(ui->Get<PanelA>(), a);     // the first of a type wins
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "PanelAhas been register !"));

    bool shown = false;
    ui->Show<PanelA>([&] { shown = true; });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(a->GetGameObject()->ActiveSelf());

    int called = 0;
    ui->Show<PanelUnused>([&] { ++called; });
    ui->Hide<PanelUnused>([&] { ++called; });
    rt.StepSeconds(1.0f);
    // The callback for an unregistered panel runs neither at once nor later, so a caller must not
    // depend on it to go on.
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "PanelUnused not register"));
}

TEST_F(PanelTest, DumpListsVisiblePanelsWithTheirButtonsAndWhetherATapWouldLand) {
    // Global like the time scale, but TearDown does not restore it, so the test sets a size again
    // at its end.
    engine::Input::SetScreenSize({1080, 1920});
    auto* canvas = engine::GameObject::Create("Canvas");
    engine::RectTransform::Of(canvas);
    canvas->AddComponent<engine::Canvas>();
    auto addButton = [](engine::GameObject* parent, const char* name, const char* handler, glm::vec2 at) {
        auto* o = engine::GameObject::Create(name, parent);
        engine::RectTransform::Of(o)->Place({0.5f, 0.5f}, at, {300, 120});
        o->AddComponent<engine::Image>();
        auto* b = o->AddComponent<engine::Button>();
        b->Bind(handler, o, [] {});
        return b;
    };
    UIPanelBase* main = MakePanel<PanelA>("PanelMain", true, std::nullopt, canvas);
    engine::RectTransform::Of(main->GetGameObject())->Stretch();
    addButton(main->GetGameObject(), "Play", "OnClickPlay", {0, 0});
    // Placed 300 up with a height of 120, Shop spans 240 to 360, clear of Play's -60 to 60. Being
    // covered can therefore not be the reason reported for it.
    addButton(main->GetGameObject(), "Shop", "OnClickShop", {0, 300})->SetInteractable(false);
    UIPanelBase* hidden = MakePanel<PanelB>("PanelHidden", false, std::nullopt, canvas);
    addButton(hidden->GetGameObject(), "Close", "OnClickClose", {0, 0});
    rt.StepFrames(1);

    const nlohmann::json panels = PanelConsole::VisiblePanels();
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0]["name"], "PanelMain");
    const auto& buttons = panels[0]["buttons"];
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]["handler"], "OnClickPlay");
    EXPECT_EQ(buttons[0]["takesTouches"], true);
    EXPECT_EQ(buttons[1]["takesTouches"], false);
    EXPECT_EQ(buttons[1]["reason"], "it is not interactable");

    hidden->Show();  // drawn over PanelMain's play button
    engine::RectTransform::Of(hidden->GetGameObject())->Stretch();
    // The image lets the whole panel catch touches, yet the reason names Close, because that
    // button lies on top at Play's centre.
    hidden->GetGameObject()->AddComponent<engine::Image>();
    rt.StepFrames(1);
    const nlohmann::json after = PanelConsole::VisiblePanels();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0]["buttons"][0]["reason"], "'Close' covers its centre");
    EXPECT_EQ(after[1]["buttons"][0]["takesTouches"], true);
    engine::Input::SetScreenSize({720, 1280});
}

TEST_F(PanelTest, GuardRefusesANestedHandlerReopensAfterAFailureAndRunsTheNextTap) {
    bool inner = false;
    bool innerAccepted = true;
    // The outer handler is accepted and returns true. The inner one comes while the outer still
    // runs, so it is refused with false and its body does not run.
    EXPECT_TRUE(UIHelper::SingleInteractUI([&] { innerAccepted = UIHelper::SingleInteractUI([&] { inner = true; }); }));
    EXPECT_FALSE(innerAccepted);
    EXPECT_FALSE(inner);

    engine::LogCapture log;
    // True means that the handler was started, not that it succeeded: the exception is caught and
    // logged. The guard has to reopen on this path too, or no later tap would be accepted.
    EXPECT_TRUE(UIHelper::SingleInteractUIWithEffect([] { throw std::runtime_error("boom"); }));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
    EXPECT_TRUE(UIHelper::CanInteractUI());
    // inner is still false from the nested attempt, so its turning true shows that this handler
    // ran.
    EXPECT_TRUE(UIHelper::SingleInteractUI([&] { inner = true; }));
    EXPECT_TRUE(inner);
}

}  // namespace
