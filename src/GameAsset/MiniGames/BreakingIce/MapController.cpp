/*
 * Runs the floor's drop cycle as a coroutine and answers questions about its cubes. StartAction
 * sets the busy flag, starts the coroutine and raises the start event; the coroutine orders the
 * chosen cubes through warning, drop and rise, with timed waits between. Once those cubes are at
 * rest it restores the ground, clears the flag and raises the reverted event. StartAction does not
 * test the flag itself, so callers must check InAction first: the cycle's cubes sit in one shared
 * list.
 */
#include "GameAsset/MiniGames/BreakingIce/MapController.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/ParticleSystem.h"
#include "GameAsset/MiniGames/BreakingIce/EventManager.h"
#include "GameAsset/MiniGames/BreakingIce/IceCube.h"
#include "GameAsset/MiniGames/Shared/GameRandom.h"
#include "MyLib/SoundManager/SoundManager.h"

namespace MiniGame::BreakingIce {

const char* ToString(MapPhase phase) {
    switch (phase) {
        case MapPhase::IDLE:
            return "IDLE";
        case MapPhase::WARNING:
            return "WARNING";
        case MapPhase::DOWN:
            return "DOWN";
        case MapPhase::RISING:
            return "RISING";
    }
    return "";
}

void MapController::SetRevertTime(float seconds) {
    // Written as a negated test so that NaN is refused too.
    if (!(seconds > 0.0f)) {
        // The cubes' rising speed is their depth over this time.
        engine::Log::Error("MapController '{}' of '{}': a revert time of {} s is refused; it stays {} s",
                           GetGameObject()->Name(), TemplateName(), seconds, _revertTime);
        return;
    }
    _revertTime = seconds;
}

std::string MapController::TemplateName() const {
    const engine::GameObject* top = GetGameObject();
    while (top->Parent()) top = top->Parent();
    return top->Name();
}

engine::Transform* MapController::GetRandomIceCube() const {
    if (_allIceCube.empty()) return nullptr;
    return MiniGame::RandomElement(_allIceCube);
}

IceCube* MapController::CubeAt(const glm::vec3& point) const {
    IceCube* best = nullptr;
    // Half the diagonal of a cell, rounded up so that a corner still counts: with spacing 2 the
    // limit is 1.4143 and a corner lies 1.41421 away.
    float bestDistance = 0.5f * _cubeSpacing * 1.4143f;
    for (engine::Transform* t : _allIceCube) {
        auto* cube = t ? t->GetGameObject()->GetComponent<IceCube>() : nullptr;
        if (!cube) continue;
        // Rest positions are compared, so a shaking or fallen cube is still found at its own
        // place.
        const glm::vec3& c = cube->DefaultPos();
        const float dx = std::abs(c.x - point.x);
        const float dz = std::abs(c.z - point.z);
        if (dx > 0.5f * _cubeSpacing || dz > 0.5f * _cubeSpacing) continue;
        const float d = std::sqrt(dx * dx + dz * dz);
        if (d <= bestDistance) {
            bestDistance = d;
            best = cube;
        }
    }
    return best;
}

const IceCubeList* MapController::CurrentPatternCubes() const {
    // Covers -1 before the first cycle and a pattern list shortened since.
    if (_currentPattern < 0 || _currentPattern >= static_cast<int>(_pattenList.size())) return nullptr;
    return &_pattenList[static_cast<size_t>(_currentPattern)];
}

void MapController::StartAction() {
    if (_pattenList.empty()) {
        engine::Log::Error("MapController '{}' of '{}': no drop pattern to start", GetGameObject()->Name(),
                           TemplateName());
        return;
    }
    // Set before the coroutine starts, since its first step runs at once; the event follows, so
    // listeners find the cubes already shaking.
    _inAction = true;
    StartCoroutine(IE_Action());
    EventManager::OnMapStartChange.Raise();
}

void MapController::Prewarm() {
    size_t longest = 0;
    for (const IceCubeList& pattern : _pattenList) longest = std::max(longest, pattern.IcesCube.size());
    _cycleCubes.reserve(longest);
}

engine::Routine MapController::IE_Action() {
    SoundManager::PlayAudio.Raise(SoundType::SFX_Ice_Earthquake);
    _currentPattern = engine::Random::Range(0, static_cast<int>(_pattenList.size()));
    // A copy: the cubes of this cycle stay the same whatever the editor list does meanwhile.
    // One cycle runs at a time, so the copy has a kept list of its own.
    _cycleCubes = _pattenList[static_cast<size_t>(_currentPattern)].IcesCube;
    const std::vector<IceCube*>& cubes = _cycleCubes;
    _phase = MapPhase::WARNING;
    for (IceCube* cube : cubes) {
        if (cube) cube->Warning();
    }
    // Runs beside the waits below: with a 2 s warning the sound stops 2 s into the hang.
    Invoke([] { SoundManager::StopAudio.Raise(SoundType::SFX_Ice_Earthquake); }, kEarthquakeSoundTime);
    co_await engine::WaitForSeconds(_warningTime);

    _phase = MapPhase::DOWN;
    for (IceCube* cube : cubes) {
        if (cube) cube->Drop(_cubeRestictZonePrefab);
    }
    if (engine::GameObject* ground = _ground.Get()) ground->SetActive(false);
    if (engine::ParticleSystem* snow = _groundSnowFX.Get()) snow->Play();
    co_await engine::WaitForSeconds(_hangTime);

    _phase = MapPhase::RISING;
    for (IceCube* cube : cubes) {
        if (cube) cube->Revert(_revertTime);
    }
    // Long enough when the fall is already over. With a 1 s hang and a 2 s rise, a cube from
    // height 0 is 10 units down when ordered up, gets 5 units per second, sinks on to 15 and needs
    // about 3.5 s in all.
    co_await engine::WaitForSeconds(_revertTime);
    // A cube ordered up while still falling comes back late; the floor (and the bots'
    // targets) must not return over a hole whose restrict zone is still open.
    co_await engine::WaitUntil([&cubes] {
        for (IceCube* cube : cubes) {
            if (cube && !cube->Resting()) return false;
        }
        return true;
    });

    if (engine::GameObject* ground = _ground.Get()) ground->SetActive(true);
    // Cleared before the event, so a listener already sees an idle floor.
    _inAction = false;
    _phase = MapPhase::IDLE;
    EventManager::OnMapReverted.Raise();
}

}  // namespace MiniGame::BreakingIce
