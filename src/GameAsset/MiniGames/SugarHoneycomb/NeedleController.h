// The needle that cuts the outline: its animator plays (speed 1) while it cuts and rests
// (speed 0) otherwise, with a trail behind its tip and sparks while tracing; once the
// outline is closed it lifts and flies off the table.
#pragma once

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/Render/TrailRenderer.h"

namespace MiniGame::SugarHoneycomb {

class NeedleController : public engine::Component {
public:
    static constexpr float kLiftHeight = 1.0f;
    static constexpr float kLiftTime = 0.5f;
    static constexpr float kExitX = 40.0f;
    static constexpr float kExitTime = 2.0f;

    // Editor fields.
    void SetTipTrail(engine::TrailRenderer* trail) { _tipTrail = trail; }
    void SetNeedleAnim(engine::Animator* anim) { _needleAnim = anim; }
    void SetSparkFX(engine::GameObject* spark) { _sparkFX = spark; }

    engine::Animator* NeedleAnim() const { return _needleAnim.Get(); }
    /// Plays (true) or rests (false) the cutting animation.
    void SetCutting(bool cutting);
    /// True while the cutting animation plays.
    bool IsCutting() const;
    bool IsHiding() const { return _hiding; }

    /// Stops the trail and the sparks, lifts the needle and flies it off to the side.
    void HideNeedle();

private:
    engine::Routine IE_HideNeedle();

    engine::Ref<engine::TrailRenderer> _tipTrail;
    engine::Ref<engine::Animator> _needleAnim;
    engine::Ref<engine::GameObject> _sparkFX;
    bool _cutting = false;  // the animator's speed when there is none, for bare test candies
    bool _hiding = false;
};

}  // namespace MiniGame::SugarHoneycomb
