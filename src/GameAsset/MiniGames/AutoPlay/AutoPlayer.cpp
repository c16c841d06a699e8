#include "GameAsset/MiniGames/AutoPlay/AutoPlayer.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Joystick.h"
#include "Engine/UI/UI.h"
#include "GameAsset/MiniGames/MiniGameController.h"
#include "GameAsset/MiniGames/PlayerBase.h"
#include "GameAsset/MiniGames/UniversalControls/UniversalPlayerController.h"

namespace MiniGame {
namespace {

// With several fingers allowed the stick and the taps use fingers of their own, so a
// script's mouse (finger 0) and the policy never lift each other's touch.
int StickFinger() {
    return engine::Input::MultiTouchEnabled() ? 1 : 0;
}
int TapFinger() {
    return engine::Input::MultiTouchEnabled() ? 2 : 0;
}

// Frames a held stick may stay unanswered before the thumb is lifted and put down again.
constexpr int kRepressAfterTicks = 10;

engine::Joystick* RunningStick(MiniGameController& game) {
    auto* player = dynamic_cast<UniversalPlayerController*>(game.Player());
    engine::Joystick* stick = player ? player->JoyStick() : nullptr;
    return stick && stick->GetGameObject()->ActiveInHierarchy() ? stick : nullptr;
}

}  // namespace

AutoPlayer::AutoPlayer(float skill)
    : _skill(std::clamp(skill, 0.0f, 1.0f)), _born(engine::Time::UnscaledTime()) {
    // Taps and held keys are made every few frames; their lists keep room from the start.
    _heldKeys.reserve(8);
    _keysToLift.reserve(8);
    _fingersToLift.reserve(8);
}

AutoPlayer::~AutoPlayer() = default;

float AutoPlayer::ReactionTimeFor(float skill) {
    const float s = std::clamp(skill, 0.0f, 1.0f);
    // Most of a person's slowness goes with the first bit of practice, so the mean falls
    // steeply from the clumsy end: 0.6 s at skill 0, 0.23 s at 0.5, 0.18 s at 1.
    const float clumsiness = (1.0f - s) * (1.0f - s) * (1.0f - s);
    const float mean = 0.18f + 0.42f * clumsiness;
    return mean * engine::Random::Range(0.67f, 1.33f);
}

float AutoPlayer::ErrorChanceFor(float skill, float atSkillZero, float atSkillOne) {
    const float s = std::clamp(skill, 0.0f, 1.0f);
    return std::clamp(atSkillZero + (atSkillOne - atSkillZero) * s, 0.0f, 1.0f);
}

bool AutoPlayer::Errs(float atSkillZero, float atSkillOne) const {
    return engine::Random::Chance(ErrorChanceFor(_skill, atSkillZero, atSkillOne));
}

glm::vec2 AutoPlayer::StickTiltFor(const glm::vec3& worldDirection, const glm::vec3& cameraForward,
                                   const glm::vec3& cameraUp) {
    glm::vec3 forward{cameraForward.x, 0.0f, cameraForward.z};
    // A camera looking straight down has no horizontal forward: its up axis is the heading.
    if (glm::dot(forward, forward) < 1e-6f) forward = {cameraUp.x, 0.0f, cameraUp.z};
    if (glm::dot(forward, forward) < 1e-6f) forward = {0.0f, 0.0f, 1.0f};
    forward = glm::normalize(forward);
    const glm::vec3 right{forward.z, 0.0f, -forward.x};
    const glm::vec3 flat{worldDirection.x, 0.0f, worldDirection.z};
    const float length = glm::length(flat);
    if (length < 1e-5f) return {0.0f, 0.0f};
    const glm::vec3 heading = flat / length;
    return {glm::dot(heading, right), glm::dot(heading, forward)};
}

void AutoPlayer::Tick(MiniGameController& game) {
    FinishPendingTaps();
    _game = &game;
    // A stick pressed last frame takes its tilt now, once the press has landed.
    if (_steerFinger && _pendingTilt) {
        const glm::vec2 tilt = *_pendingTilt;
        _pendingTilt.reset();
        SteerTilt(tilt);
    }
    Decide(game);
    _game = nullptr;
}

void AutoPlayer::FinishPendingTaps() {
    for (engine::KeyCode key : _keysToLift) engine::Input::InjectKey(key, false);
    _keysToLift.clear();
    for (glm::vec2 at : _fingersToLift) engine::Input::InjectTouchUp(TapFinger(), at);
    _fingersToLift.clear();
}

void AutoPlayer::ReleaseAll() {
    FinishPendingTaps();
    for (engine::KeyCode key : _heldKeys) engine::Input::InjectKey(key, false);
    _heldKeys.clear();
    StopSteering();
}

void AutoPlayer::HoldKey(engine::KeyCode key) {
    if (HoldsKey(key)) return;
    _heldKeys.push_back(key);
    engine::Input::InjectKey(key, true);
}

void AutoPlayer::ReleaseKey(engine::KeyCode key) {
    if (!HoldsKey(key)) return;
    std::erase(_heldKeys, key);
    engine::Input::InjectKey(key, false);
}

bool AutoPlayer::HoldsKey(engine::KeyCode key) const {
    return std::find(_heldKeys.begin(), _heldKeys.end(), key) != _heldKeys.end();
}

void AutoPlayer::TapKey(engine::KeyCode key) {
    if (HoldsKey(key)) return;
    engine::Input::InjectKey(key, true);
    _keysToLift.push_back(key);
}

void AutoPlayer::TapScreen(glm::vec2 screenPoint) {
    // One finger cannot tap while it holds the stick.
    if (TapFinger() == StickFinger()) StopSteering();
    engine::Input::InjectTouchDown(TapFinger(), screenPoint);
    _fingersToLift.push_back(screenPoint);
}

bool AutoPlayer::TapButton(std::string_view panelHandler) {
    const engine::UIBehaviour* target = engine::UI::FindNamedTarget(panelHandler);
    if (!target || !engine::UI::TakesTouches(target)) return false;
    const auto centre = engine::UI::ScreenCenter(target->GetGameObject());
    if (!centre) return false;
    TapScreen(*centre);
    return true;
}

bool AutoPlayer::SteerTowards(const glm::vec3& worldPoint) {
    engine::Camera* camera = engine::Camera::Main();
    PlayerBase* player = _game ? _game->Player() : nullptr;
    if (!camera || !player) return false;
    const engine::Transform& view = camera->GetGameObject()->GetTransform();
    const glm::vec3 toTarget = worldPoint - player->GetTransform().Position();
    return SteerTilt(StickTiltFor(toTarget, view.Forward(), view.Up()));
}

bool AutoPlayer::SteerTilt(glm::vec2 tilt) {
    engine::Joystick* stick = _game ? RunningStick(*_game) : nullptr;
    engine::RectTransform* background = stick ? stick->Background() : nullptr;
    if (!background) {
        StopSteering();
        return false;
    }
    const engine::UIRect area = background->WorldRect();
    const float radius = 0.5f * std::min(area.Width(), area.Height()) * stick->HandleRange;
    if (!_steerFinger) {
        // Down on the stick's centre; a floating stick's background lands right there.
        _steerAnchor = area.Center();
        _steerFinger = StickFinger();
        _steerAt = _steerAnchor;
        engine::Input::InjectTouchDown(*_steerFinger, _steerAt);
        _pendingTilt = tilt;
        return true;
    }
    // A press that landed while touches were blocked (a panel on its way out) leaves the
    // stick unheld; a person lifts the thumb and puts it down again.
    if (!stick->IsHeld()) {
        if (++_unheldTicks > kRepressAfterTicks) {
            StopSteering();
            _unheldTicks = 0;
            return true;
        }
    } else {
        _unheldTicks = 0;
    }
    const float length = glm::length(tilt);
    if (length > 1.0f) tilt /= length;
    // Just inside the rim, so a full tilt reads as full without leaving the area.
    _steerAt = _steerAnchor + tilt * radius * 0.98f;
    engine::Input::InjectTouchMove(*_steerFinger, _steerAt);
    return true;
}

void AutoPlayer::StopSteering() {
    if (!_steerFinger) return;
    engine::Input::InjectTouchUp(*_steerFinger, _steerAt);
    _steerFinger.reset();
    _pendingTilt.reset();
}

double AutoPlayer::Clock() const {
    return engine::Time::UnscaledTime() - _born;
}

}  // namespace MiniGame
