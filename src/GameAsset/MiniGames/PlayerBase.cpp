#include "GameAsset/MiniGames/PlayerBase.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/SO/SkinInfoSO.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/Util/ConstValue.h"
#include "GameAsset/Util/TagHelper.h"
#include "MyLib/SoundManager/SoundManager.h"

namespace {

constexpr float kJumpCooldown = 0.3f;          // scaled seconds between two jumps
constexpr float kGroundCheckCooldown = 0.25f;  // real seconds between lasting-contact checks
constexpr float kRotateSpeed = 10.0f;          // blend factor per second of SmoothRotate
constexpr float kMinInputLength = 0.00001f;

bool IsGround(const engine::GameObject* object) {
    return object && (object->CompareTag(TagHelper::GROUND) || object->CompareTag(TagHelper::WALKABLE));
}

// The object whose tag a contact rule reads: the collider's own object, which may be a child
// of the body that reported the contact.
const engine::GameObject* ContactObject(const engine::Collision& collision) {
    if (collision.OtherCollider) return collision.OtherCollider->GetGameObject();
    return collision.Other;
}

bool IsRestrictZone(const engine::Collider* other) {
    return other && other->GetGameObject()->CompareTag(TagHelper::RESTRICT_MOVEMENT);
}

}  // namespace

// ---- Creation and skin ----

void PlayerBase::Awake() {
    _rigidbody = GetComponent<engine::Rigidbody>();
    ChooseSkin();
}

void PlayerBase::ChooseSkin() {
    const engine::GameObject* self = GetGameObject();
    DataManager* data = DataManager::Instance();
    const SkinInfoSO* catalog = data ? data->SkinInfoSO() : nullptr;
    if (!catalog) {
        engine::Log::Warning("PlayerBase '{}': no skin catalog is loaded; the character has no skin",
                             self->Name());
        return;
    }
    const SkinInfo* skin = nullptr;
    if (self->CompareTag(TagHelper::PLAYER)) {
        const int id = data->PlayerData() ? data->PlayerData()->SelectedSkinID : 0;
        skin = catalog->GetSkin(id);
    } else {
        // Drawn per bot: bots may share a skin with each other and with the player.
        skin = catalog->GetRandomSkin();
    }
    if (!skin) {
        engine::Log::Error("PlayerBase '{}': the skin catalog '{}' has no skin; the character has no skin",
                           self->Name(), catalog->File());
        return;
    }
    LoadSkin(*skin);
}

void PlayerBase::LoadSkin(const SkinInfo& skin) {
    engine::GameObject* instance = engine::Templates::Instantiate(skin.SkinPrefab(), GetGameObject());
    if (!instance) {
        engine::Log::Error("PlayerBase '{}': skin {} template '{}' could not be instantiated",
                           GetGameObject()->Name(), skin.Id(), skin.SkinPrefab());
        return;
    }
    auto* anim = instance->GetComponent<CharacterAnimController>();
    if (!anim) {
        engine::Log::Error(
            "PlayerBase '{}': skin {} template '{}' has no CharacterAnimController on its root",
            GetGameObject()->Name(), skin.Id(), skin.SkinPrefab());
        engine::GameObject::Destroy(instance);
        return;
    }
    // A character wears one skin: a replaced one would otherwise stay visible inside it.
    if (_anim && _anim != anim) engine::GameObject::Destroy(_anim->GetGameObject());
    _anim = anim;
}

// ---- Movement ----

void PlayerBase::Move(glm::vec2 input) {
    Move(input, ConstValue::MoveSpeed);
}

void PlayerBase::Move(glm::vec2 input, float moveSpeed) {
    if (_isRestrictMovement) return;
    if (IsOnGround && _anim) _anim->ChangeCharacterState(CharacterState::RUN);

    const float length = glm::length(input);
    const glm::vec2 direction = length > kMinInputLength ? input / length : glm::vec2(0.0f);
    SmoothRotate({direction.x, 0.0f, direction.y});
    _isMoving = true;

    if (_moveByRigidbody && _rigidbody) {
        _rigidbody->SetVelocity({direction.x * moveSpeed, 0.0f, direction.y * moveSpeed});
    } else {
        engine::Transform& transform = GetTransform();
        transform.Translate(transform.Forward() * (moveSpeed * engine::Time::FixedDeltaTime()));
    }
}

void PlayerBase::StopMove() {
    if (_moveByRigidbody && _rigidbody) _rigidbody->SetVelocity(glm::vec3(0.0f));
}

glm::quat PlayerBase::LookRotation(const glm::vec3& direction) {
    if (glm::dot(direction, direction) < 1e-12f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 forward = glm::normalize(direction);
    // Straight up or down has no horizontal heading; keep +z as the reference instead.
    const glm::vec3 up = std::abs(forward.y) > 0.9999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 right = glm::normalize(glm::cross(up, forward));
    const glm::vec3 realUp = glm::cross(forward, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, realUp, forward)));
}

void PlayerBase::SmoothRotate(const glm::vec3& lookDirection) {
    engine::Transform& transform = GetTransform();
    const glm::quat current = transform.Rotation();
    glm::quat target = LookRotation(lookDirection);
    // q and -q are the same turn; compare and blend on the same side so the y test and the
    // blend take the short way.
    if (glm::dot(current, target) < 0.0f) target = -target;
    if (current.y == target.y) return;
    if (std::abs(current.y - target.y) <= 0.1f) {
        transform.SetRotation(target);
        return;
    }
    const float t = kRotateSpeed * engine::Time::FixedDeltaTime();
    transform.SetRotation(glm::normalize(current * (1.0f - t) + target * t));
}

// ---- Jumping and ground ----

void PlayerBase::Jump() {
    Jump(ConstValue::JumpForce);
}

void PlayerBase::Jump(float jumpForce) {
    if (!_canJump || !IsOnGround || _isRestrictMovement) return;
    if (GetGameObject()->CompareTag(TagHelper::PLAYER)) SoundManager::PlayAudio.Raise(SoundType::SFX_Jump);
    CooldownCheckOnGround();
    OnPlayerJump();

    _canJump = false;
    // On the scheduler rather than this component, so a deactivated character does not keep
    // the cooldown for ever.
    engine::Ref<PlayerBase> self(this);
    engine::Runtime::Current().GetScheduler().DelayedCall(kJumpCooldown, [self] {
        if (PlayerBase* player = self.Get()) player->_canJump = true;
    });

    if (_rigidbody) _rigidbody->AddForce(glm::vec3(0.0f, 1.0f, 0.0f) * jumpForce, engine::ForceMode::Impulse);
    IsOnGround = false;
}

void PlayerBase::OnPlayerJump() {
    if (_anim) _anim->ChangeCharacterState(CharacterState::JUMP_NO_DELAY);
}

void PlayerBase::CooldownCheckOnGround() {
    // A time stamp rather than a delayed call: lasting contacts start this every quarter
    // second, and a delayed call costs a routine and its function each time.
    _isCooldownCheckOnGround = true;
    _groundCheckSince = engine::Time::UnscaledTime();
    _groundCheckFrame = engine::Time::FrameCount();
}

void PlayerBase::RefreshGroundCheckCooldown() {
    if (!_isCooldownCheckOnGround) return;
    // Over from the frame after the one whose clock first reached the cooldown's end, as a
    // real-time wait started at the same moment would have ended it.
    const int64_t frame = engine::Time::FrameCount();
    const double previousFrameTime = engine::Time::UnscaledTime() - engine::Time::UnscaledDeltaTime();
    if (frame - 1 > _groundCheckFrame && previousFrameTime >= _groundCheckSince + kGroundCheckCooldown - 1e-6)
        _isCooldownCheckOnGround = false;
}

void PlayerBase::OnCollisionEnter(const engine::Collision& collision) {
    if (IsGround(ContactObject(collision))) IsOnGround = true;
}

void PlayerBase::OnCollisionStay(const engine::Collision& collision) {
    // Any lasting contact starts the throttle, ground or not.
    RefreshGroundCheckCooldown();
    if (_isCooldownCheckOnGround) return;
    CooldownCheckOnGround();
    if (!IsOnGround && IsGround(ContactObject(collision))) IsOnGround = true;
}

void PlayerBase::OnCollisionExit(const engine::Collision& collision) {
    if (IsGround(ContactObject(collision))) IsOnGround = false;
}

void PlayerBase::OnTriggerEnter(engine::Collider* other) {
    if (!IsRestrictZone(other)) return;
    _isRestrictMovement = true;
    SetEnabled(false);
}

void PlayerBase::OnTriggerExit(engine::Collider* other) {
    // The component stays disabled: a character that fell into a zone does not walk again.
    if (IsRestrictZone(other)) _isRestrictMovement = false;
}

// ---- Final states ----

void PlayerBase::Eliminate() {
    if (_isSafe || !_isAlive) return;
    _isAlive = false;
    SetEnabled(false);
    MiniGame::EventManager::OnPlayerEliminate.Raise(this);
    OnEliminate();
}

void PlayerBase::FinishChallenge() {
    if (IsTagged || !_isAlive || _isSafe) return;
    _isSafe = true;
    SetEnabled(false);
    _isMoving = false;
    MiniGame::EventManager::OnPlayerFinishChallenge.Raise(this);
    SoundManager::PlayAudio.Raise(SoundType::SFX_Chicken_Success);
    OnFinishChallenge();
}

void PlayerBase::DelayDeactivePlayer(float delay) {
    // Scheduled on the scheduler, not on this component: the component is usually disabled
    // by now, and the removal must still happen.
    engine::Ref<engine::GameObject> target(GetGameObject());
    engine::Runtime::Current().GetScheduler().DelayedCall(delay, [target] {
        if (auto* object = target.Get()) object->SetActive(false);
    });
}
