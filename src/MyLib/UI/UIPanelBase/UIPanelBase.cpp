/*
 * Runs a panel's show and hide, either at once or through its animator. The animated path hands
 * over to a coroutine that waits for the state to play through before it runs the callback and,
 * for a hide, deactivates the object.
 */
#include "MyLib/UI/UIPanelBase/UIPanelBase.h"

#include "Engine/Core/GameObject.h"
#include "MyLib/Util/UIHelper.h"

namespace {
constexpr const char* kHideTrigger = "Hide";
}

void UIPanelBase::Show(Callback callback) {
    if (engine::Animator* anim = _anim.Get()) {
        // Clears a hide request still pending, which would otherwise send the entry state straight
        // on to the hide.
        anim->ResetTrigger(kHideTrigger);
        // Activation precedes the coroutine, which records the animator's current state as the
        // entry state.
        GetGameObject()->SetActive(true);
        StartCoroutine(IE_Show(anim, std::move(callback)));
        return;
    }
    GetGameObject()->SetActive(true);
    if (callback) callback();
}

void UIPanelBase::Show(engine::Animator* anim, Callback callback) {
    if (!anim) return;
    anim->ResetTrigger(kHideTrigger);
    anim->GetGameObject()->SetActive(true);
    StartCoroutine(IE_Show(anim, std::move(callback)));
}

void UIPanelBase::Hide(Callback callback) {
    engine::Animator* anim = _anim.Get();
    // A panel that is already inactive or disabled skips the animation: it is deactivated and the
    // callback runs right away.
    if (anim && GetGameObject()->ActiveInHierarchy() && Enabled()) {
        StartCoroutine(IE_Hide(anim, GetGameObject(), std::move(callback)));
        return;
    }
    GetGameObject()->SetActive(false);
    if (callback) callback();
}

void UIPanelBase::Hide(engine::Animator* anim, Callback callback) {
    // With no animator nothing happens, and the callback does not run.
    if (!anim) return;
    StartCoroutine(IE_Hide(anim, anim->GetGameObject(), std::move(callback)));
}

void UIPanelBase::OnClickOpen() {
    UIHelper::SingleInteractUIWithEffect([this] { Show(); });
}

void UIPanelBase::OnClickClose() {
    UIHelper::SingleInteractUIWithEffect([this] { Hide(); });
}

engine::Routine UIPanelBase::IE_Show(engine::Ref<engine::Animator> anim, Callback callback) {
    const int defaultEntry = anim ? anim->CurrentState() : -1;
    co_await engine::WaitForEndOfFrame();
    co_await engine::WaitForSecondsRealtime(kSettleSeconds);
    // Done once the entry state has played through, or as soon as it has moved on. The wait
    // is a named local: GCC 12 destroys a capturing lambda temporary of a co_await
    // expression twice, which released the animator's handle one time too many.
    engine::WaitUntil shown([anim, defaultEntry] {
        // A destroyed animator ends the wait, so the callback still runs.
        engine::Animator* a = anim.Get();
        return !a || a->CurrentStateNormalizedTime() >= 1.0f || a->CurrentState() != defaultEntry;
    });
    co_await shown;
    if (callback) callback();
}

engine::Routine UIPanelBase::IE_Hide(engine::Ref<engine::Animator> anim, engine::Ref<engine::GameObject> object,
                                     Callback callback) {
    if (engine::Animator* a = anim.Get()) a->SetTrigger(kHideTrigger);
    // The pause lets the trigger take effect first. A show state that has finished already reads
    // 1.0 or more, so testing at once would end the hide before it had played.
    co_await engine::WaitForEndOfFrame();
    co_await engine::WaitForSecondsRealtime(kSettleSeconds);
    engine::WaitUntil hidden([anim] {  // named for the same reason as in IE_Show
        engine::Animator* a = anim.Get();
        return !a || (!a->IsInTransition() && a->CurrentStateNormalizedTime() >= 1.0f);
    });
    co_await hidden;
    // The object is held by its own handle, as it may be gone by now; it goes inactive before the
    // callback, which therefore sees the panel hidden.
    if (engine::GameObject* o = object.Get()) o->SetActive(false);
    if (callback) callback();
}
