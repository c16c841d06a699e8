// Every screen is a panel: shown by activating its object, hidden by deactivating it. With an
// animator, activation plays its entry (show) state and the "Hide" trigger its hide state;
// callbacks run once the animation has played through, waited on in real time so panels
// keep working while the game is paused.
#pragma once

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"

#include <functional>

class UIPanelBase : public engine::Component {
public:
    using Callback = std::function<void()>;

    /// The panel's animator; null means it shows and hides at once.
    engine::Animator* Anim() const { return _anim.Get(); }
    /// Editor field.
    void SetAnim(engine::Animator* anim) { _anim = anim; }

    virtual void Show(Callback callback = {});
    /// Plays the show state of another animator, activating that animator's object.
    virtual void Show(engine::Animator* anim, Callback callback);
    virtual void Hide(Callback callback = {});
    /// Plays the hide state of another animator; its object is deactivated at the end.
    virtual void Hide(engine::Animator* anim, Callback callback);
    /// Button handler: shows the panel behind the single-interaction guard.
    virtual void OnClickOpen();
    /// Button handler: hides the panel behind the single-interaction guard.
    virtual void OnClickClose();

    /// Seconds of real time every show and hide waits after the frame ends.
    static constexpr float kSettleSeconds = 0.2f;

protected:
    engine::Ref<engine::Animator> _anim;

private:
    engine::Routine IE_Show(engine::Ref<engine::Animator> anim, Callback callback);
    engine::Routine IE_Hide(engine::Ref<engine::Animator> anim, engine::Ref<engine::GameObject> object,
                            Callback callback);
};
