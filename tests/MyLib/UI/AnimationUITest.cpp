// The tween components and the app-wide input guards: canvas-group fades that refuse a hide
// during a show and turn a hide round, moves and scales from hide to show, the single fade
// tween kept for replays, tweens stopped with their component, the touch blocker's single
// instance and event, and the multi-touch switch.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "MyLib/UI/AnimationUI/UIFade.h"
#include "MyLib/UI/AnimationUI/UIFadeCanvasGroup.h"
#include "MyLib/UI/AnimationUI/UIMove.h"
#include "MyLib/UI/AnimationUI/UIScale.h"
#include "MyLib/UI/UIBlockRaycast/UIBlockRaycast.h"
#include "MyLib/Util/DisableMultiTouch.h"
#include "MyLib/Util/EventManager.h"

#include <gtest/gtest.h>

namespace {

class AnimationUITest : public ::testing::Test {
protected:
    template <typename T>
    T* Make(const char* name) {
        auto* object = engine::GameObject::Create(name);
        engine::RectTransform::Of(object);
        object->AddComponent<engine::CanvasGroup>();
        object->AddComponent<engine::Image>();
        return object->AddComponent<T>();
    }
    engine::Runtime rt;
};

TEST_F(AnimationUITest, CanvasGroupFadeIgnoresHideDuringShowAndReversesAHideIntoAShow) {
    auto* fade = Make<UIFadeCanvasGroup>("Fade");
    auto* group = fade->GetComponent<engine::CanvasGroup>();
    fade->SetDuration(0.4f);
    fade->Show();
    rt.StepSeconds(0.1f);
    fade->Hide();  // ignored: the show goes on
    rt.StepSeconds(0.1f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.05f);
    rt.StepSeconds(0.3f);
    EXPECT_NEAR(group->Alpha(), 1.0f, 1e-4f);
    EXPECT_FALSE(fade->Tweener().IsActive());  // cleared on completion, so a hide may start

    fade->Hide();
    rt.StepSeconds(0.2f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.05f);
    fade->Show();  // turns round, from the hide value
    EXPECT_NEAR(group->Alpha(), 0.0f, 1e-4f);
    rt.StepSeconds(0.45f);
    EXPECT_NEAR(group->Alpha(), 1.0f, 1e-4f);

    // Show on an inactive object does nothing; hide has no such test.
    fade->GetGameObject()->SetActive(false);
    fade->Show();
    EXPECT_FALSE(fade->Tweener().IsActive());
}

TEST_F(AnimationUITest, MoveAndScaleRunFromTheHideValueToTheShowValueAndBack) {
    auto* move = Make<UIMove>("Move");
    move->SetShowPos({0, 0, 0});
    move->SetHidePos({0, -800, 0});
    auto* scale = Make<UIScale>("Scale");
    scale->SetShowPos(glm::vec3(1.0f));
    scale->SetHidePos(glm::vec3(0.0f));
    auto* rect = engine::RectTransform::Find(move->GetGameObject());
    rect->SetAnchoredPosition({0, 300});  // wherever it was, a show starts from the hide value
    move->Show();
    scale->Show();
    rt.StepSeconds(0.125f);
    EXPECT_NEAR(rect->AnchoredPosition().y, -400.0f, 30.0f);
    EXPECT_NEAR(scale->GetTransform().LocalScale().x, 0.5f, 0.05f);
    rt.StepSeconds(0.2f);
    EXPECT_NEAR(rect->AnchoredPosition().y, 0.0f, 1e-3f);
    move->Hide();
    scale->Hide();
    rt.StepSeconds(0.3f);
    EXPECT_NEAR(rect->AnchoredPosition().y, -800.0f, 1e-3f);
    EXPECT_NEAR(scale->GetTransform().LocalScale().x, 0.0f, 1e-4f);
}

TEST_F(AnimationUITest, ImageFadeKeepsOneTweenForEveryShowAndHideDoesNothing) {
    auto* fade = Make<UIFade>("Fade");
    auto* image = fade->GetComponent<engine::Image>();
    fade->_hideValue = {1, 0, 0, 0};
    fade->_showValue = {1, 0, 0, 1};
    fade->Show();
    rt.StepSeconds(0.3f);
    EXPECT_NEAR(image->Color().a, 1.0f, 1e-4f);
    fade->Hide();
    rt.StepSeconds(0.3f);
    EXPECT_NEAR(image->Color().a, 1.0f, 1e-4f);
    const engine::Tween first = fade->Tweener();
    fade->Show();  // replays the kept tween from the hide colour
    EXPECT_NEAR(image->Color().a, 0.0f, 1e-4f);
    EXPECT_TRUE(first.IsPlaying());
    rt.StepSeconds(0.3f);
    EXPECT_NEAR(image->Color().a, 1.0f, 1e-4f);
}

TEST_F(AnimationUITest, DestroyingTheComponentStopsItsTweenWhereItIs) {
    auto* move = Make<UIMove>("Move");
    move->SetHidePos({0, -800, 0});
    auto* rect = engine::RectTransform::Find(move->GetGameObject());
    move->Show();
    rt.StepSeconds(0.1f);
    engine::GameObject::Destroy(move);
    rt.StepFrames(1);  // destruction lands at the end of the frame
    const float y = rect->AnchoredPosition().y;
    EXPECT_LT(y, -100.0f);
    rt.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, y);
}

TEST_F(AnimationUITest, OneTouchBlockerPersistsAndFollowsTheBlockEvent) {
    // One run of the app: _isExist is never cleared, so this is the only test that makes them.
    auto* first = engine::GameObject::Create("Blocker")->AddComponent<UIBlockRaycast>();
    auto* element = engine::GameObject::Create("BlockRaycast");
    element->SetActive(false);
    first->SetBlockRaycast(element);
    auto* second = engine::GameObject::Create("Blocker2")->AddComponent<UIBlockRaycast>();
    auto* otherElement = engine::GameObject::Create("BlockRaycast2");
    second->SetBlockRaycast(otherElement);
    engine::Ref<engine::GameObject> secondObject = second->GetGameObject();
    rt.StepFrames(1);
    EXPECT_TRUE(UIBlockRaycast::IsExist());
    EXPECT_FALSE(secondObject);  // the copy removed itself

    Global::EventManager::BlockUIRaycast.Raise(true);
    EXPECT_TRUE(element->ActiveSelf());
    EXPECT_TRUE(otherElement->ActiveSelf());  // untouched by the gone copy
    Global::EventManager::BlockUIRaycast.Raise(false);
    EXPECT_FALSE(element->ActiveSelf());
    first->SetEnabled(false);
    Global::EventManager::BlockUIRaycast.Raise(true);
    EXPECT_FALSE(element->ActiveSelf());  // unsubscribed while disabled
}

TEST(UIBlockRaycastTest, ANewRunMayClaimTheBlockerRoleOnceTheOldRunsInstanceIsGone) {
    {
        engine::Runtime earlier;
        engine::GameObject::Create("Blocker")->AddComponent<UIBlockRaycast>();
        earlier.StepFrames(1);
    }
    engine::Runtime later;
    auto* blocker = engine::GameObject::Create("Blocker")->AddComponent<UIBlockRaycast>();
    auto* element = engine::GameObject::Create("BlockRaycast");
    element->SetActive(false);
    blocker->SetBlockRaycast(element);
    engine::Ref<engine::GameObject> object = blocker->GetGameObject();
    later.StepFrames(1);
    ASSERT_TRUE(object);
    Global::EventManager::BlockUIRaycast.Raise(true);
    EXPECT_TRUE(element->ActiveSelf());
    Global::EventManager::BlockUIRaycast.Raise(false);
}

TEST_F(AnimationUITest, TwoFingersDownSwitchMultiTouchOffForGood) {
    engine::Input::SetMultiTouchEnabled(true);
    engine::Ref<engine::GameObject> object = engine::GameObject::Create("DisableMultitouch");
    object->AddComponent<DisableMultitouch>();
    engine::Input::InjectTouchDown(0, {100, 100});
    rt.StepFrames(2);
    EXPECT_TRUE(engine::Input::MultiTouchEnabled());  // one finger is fine
    engine::Input::InjectTouchDown(1, {300, 300});
    rt.StepFrames(1);
    EXPECT_FALSE(engine::Input::MultiTouchEnabled());
    EXPECT_FALSE(object);  // its one job done
    engine::Input::InjectTouchUp(0, {100, 100});
    engine::Input::InjectTouchUp(1, {300, 300});
    rt.StepFrames(1);
    engine::Input::InjectTouchDown(0, {100, 100});
    engine::Input::InjectTouchDown(1, {300, 300});
    EXPECT_EQ(engine::Input::TouchCount(), 1);  // a second finger no longer reaches the game
    engine::Input::Reset();
    engine::Input::SetMultiTouchEnabled(true);
}

}  // namespace
