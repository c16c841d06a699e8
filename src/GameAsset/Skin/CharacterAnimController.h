// The root component of every skin template: the character's look. It turns one
// CharacterState into what the skin's animator is told, and on death hides the upper body
// and shows the splash effect. Characters (PlayerBase) create one per character; the skin
// preview shows one dancing.
#pragma once

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "GameAsset/Skin/CharacterState.h"

namespace engine {
class Animator;
}

class CharacterAnimController : public engine::Component {
public:
    /// The animator's integer "State" for a look state (not the enumeration value); 0 for
    /// a value outside the enumeration.
    static int AnimatorState(CharacterState state);

    /// Nothing when the state is the current one; otherwise the animator gets the change.
    void ChangeCharacterState(CharacterState state);
    CharacterState CurrentState() const { return _currentState; }
    /// The "Pose" sent with the last MAKE_POSE (1 to 6), 0 before any.
    int LastPose() const { return _lastPose; }
    /// The skin's animator; null when the template has none (logged).
    engine::Animator* Anim() const { return _anim.Get(); }

    // ---- Editor fields, set by the skin's template ----
    /// The upper body parts, hidden when the character dies.
    void SetTopBody(std::vector<engine::GameObject*> parts);
    const std::vector<engine::Ref<engine::GameObject>>& TopBody() const { return _topBody; }
    /// The splash effect shown when the character dies; kept inactive until then.
    void SetBloodSplatFX(engine::GameObject* fx) { _bloodSplatFX = fx; }
    engine::GameObject* BloodSplatFX() const { return _bloodSplatFX.Get(); }

    void Awake() override;

protected:
    void OnDisable() override;

private:
    engine::Ref<engine::Animator> _anim;
    std::vector<engine::Ref<engine::GameObject>> _topBody;
    engine::Ref<engine::GameObject> _bloodSplatFX;
    CharacterState _currentState = CharacterState::IDLE;
    int _lastPose = 0;
};
