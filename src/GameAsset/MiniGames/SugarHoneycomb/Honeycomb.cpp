/*
 * Runs the candy's two phases: tracing its outline with a needle while the control is held, then
 * breaking off groups of outer pieces. DrawShape and StopDrawShape start, pause and resume one
 * routine, IE_Trace, which moves the needle segment by segment and then asks the controller for
 * the next step. They meet in _held and _tweener, which the routine also uses. BreakCandy works
 * apart from these, shrinking _outerPieces until none are left and the game is won.
 */
#include "GameAsset/MiniGames/SugarHoneycomb/Honeycomb.h"

#include <fmt/format.h>

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/SugarHoneycomb/EventManager.h"
#include "GameAsset/MiniGames/SugarHoneycomb/SugarHoneycombController.h"
#include "GameAsset/MiniGames/UniversalControls/RunningGame.h"
#include "MyLib/SoundManager/SoundManager.h"
#include "MyLib/Util/HapticManager.h"

namespace MiniGame::SugarHoneycomb {

// Converts the outline to world x and y once, so an outline moved later is not followed. The
// needle is placed on point 0, where IE_Trace starts its first segment.
void Honeycomb::Awake() {
    _outlinePoints.clear();
    if (ShapeOutline* outline = _shapeOutline.Get()) {
        const engine::Transform& space = outline->GetTransform();
        for (const glm::vec2& p : outline->Points()) {
            const glm::vec3 world = space.TransformPoint({p.x, p.y, 0.0f});
            _outlinePoints.emplace_back(world.x, world.y);
        }
    }
    if (NeedleController* needle = _needle.Get(); needle && !_outlinePoints.empty()) {
        needle->GetTransform().SetPosition({_outlinePoints[0].x, _outlinePoints[0].y, kNeedleZ});
    }
    _allPiece.clear();
    // Every piece ends up in the broken list; room for all of them keeps the taps off the heap.
    size_t pieces = 0;
    for (const HoneycombOuterPieces& group : _outerPieces) pieces += group.Pieces.size();
    _allPiece.reserve(pieces);
}

void Honeycomb::OnEnable() {
    EventManager::OnActiveStep.Subscribe(this, [this](int step) { _currentStep = step; });
    MiniGame::EventManager::OnGameOver.Subscribe(this, [this] { SetEnabled(false); });
}

void Honeycomb::OnDisable() {
    EventManager::OnActiveStep.Unsubscribe(this);
    MiniGame::EventManager::OnGameOver.Unsubscribe(this);
    StopDrawShape();
}

// The first failed test gives the reason, and an empty text means playable. Ask after Awake has
// filled the outline points and before BreakCandy has used up the groups.
bool Honeycomb::IsPlayable(std::string* reason) const {
    std::string why;
    if (_outlinePoints.size() < 2) {
        why = fmt::format("its outline has {} point(s); the needle needs at least 2", _outlinePoints.size());
    } else if (_outerPieces.empty()) {
        why = "it has no groups of outer pieces to break";
    } else if (!_needle.Get()) {
        why = "it has no needle";
    } else if (!(_needleSpeed > 0.0f)) {
        // The negated test in the condition also catches NaN, which speed <= 0 would let through;
        // IE_MoveNeedle divides by this speed.
        why = fmt::format("its needle speed is {}", _needleSpeed);
    } else {
        for (size_t i = 0; i < _outerPieces.size(); ++i) {
            const auto& pieces = _outerPieces[i].Pieces;
            if (pieces.empty() || std::find(pieces.begin(), pieces.end(), nullptr) != pieces.end()) {
                why = fmt::format("its group {} of outer pieces is empty or has a missing piece", i);
                break;
            }
        }
    }
    if (reason) *reason = why;
    return why.empty();
}

// ---- Tracing ----

void Honeycomb::Virbrate() {
    HapticManager::Vibrate(HapticManager::Preset::LightImpact);
}

engine::Routine Honeycomb::IE_Vibrate() {
    while (true) {
        Virbrate();
        co_await engine::WaitForSeconds(kVibrateInterval);
    }
}

void Honeycomb::StartVibrating() {
    // A second press must not start a second buzz beside the first.
    StopCoroutine(_vibrateRoutine);
    _vibrateRoutine = StartCoroutine(IE_Vibrate());
}

void Honeycomb::LoopDrawSound() {
    engine::Ref<NeedleController> needle = _needle;
    // The predicate holds a Ref rather than this, and answers false once the needle is gone or
    // stops cutting. Callers set cutting first, so that it is true from the start.
    SoundManager::PlayAudioLoop.Raise(SoundType::SFX_Honeycomb_Draw, [needle] {
        const NeedleController* n = needle.Get();
        return n && n->IsCutting();
    });
}

void Honeycomb::DrawShape() {
    // Once the outline is closed the needle has left: a hold in the pause before step 2
    // (or later) must not start it, its sound or its buzz again.
    if (_outlineClosed || !IsActiveAndEnabled()) return;
    // Set before the routine starts, because IE_MoveNeedle pauses its new tween when this is
    // false.
    _held = true;
    if (!_isNeedleStartMove) {
        _traceRoutine = StartCoroutine(IE_Trace());
        return;
    }
    if (NeedleController* needle = _needle.Get()) needle->SetCutting(true);
    if (_tweener.IsActive()) _tweener.Play();
    LoopDrawSound();
    StartVibrating();
}

void Honeycomb::StopDrawShape() {
    _held = false;
    // Paused, not ended: IE_MoveNeedle is still waiting on this tween, and the next press plays on
    // from the same spot.
    if (_tweener.IsActive()) _tweener.Pause();
    if (NeedleController* needle = _needle.Get()) needle->SetCutting(false);
    StopCoroutine(_vibrateRoutine);
}

engine::Routine Honeycomb::IE_Trace() {
    StartVibrating();
    if (NeedleController* needle = _needle.Get()) needle->SetCutting(true);
    LoopDrawSound();
    _isNeedleStartMove = true;
    // Four points give three moves here, and the line after the loop adds the fourth, back to the
    // start.
    for (size_t i = 1; i < _outlinePoints.size(); ++i) {
        co_await IE_MoveNeedle(_outlinePoints[i - 1], _outlinePoints[i]);
    }
    if (!_outlinePoints.empty()) co_await IE_MoveNeedle(_outlinePoints.back(), _outlinePoints.front());
    _outlineClosed = true;
    _segmentLength = 0.0f;
    if (NeedleController* needle = _needle.Get()) needle->HideNeedle();
    StopDrawShape();
    co_await engine::WaitForSeconds(kNextStepDelay);
    auto* controller = RunningGame::As<SugarHoneycombController>(this);
    if (controller && !controller->IsGameOver()) controller->NextStep();
}

engine::Routine Honeycomb::IE_MoveNeedle(glm::vec2 from, glm::vec2 to) {
    const float distance = glm::distance(from, to);
    NeedleController* needle = _needle.Get();
    if (!needle || distance <= 1e-6f) co_return;
    _segmentLength = distance;
    // Time follows length, so segments share one average speed: 6 units at speed 2 take 3 s.
    _tweener = engine::Tween::Move(&needle->GetTransform(), {to.x, to.y, kNeedleZ}, distance / _needleSpeed);
    // The last segment may have ended in the frame the control was let go: the next one
    // waits for the next press.
    if (!_held) _tweener.Pause();
    // Points at the member, not a copy, so that the wait watches the tween DrawShape and
    // StopDrawShape play and pause. A paused tween stays active, so letting go only lengthens the
    // wait.
    engine::Tween* tween = &_tweener;
    engine::WaitUntil done([tween] { return !tween->IsActive(); });
    co_await done;
    // Counted only when the segment is done; clearing _segmentLength with it keeps NeedleProgress
    // from adding the same stretch twice.
    _tracedBefore += distance;
    _segmentLength = 0.0f;
}

float Honeycomb::PerimeterLength() const {
    float length = 0.0f;
    for (size_t i = 0; i < _outlinePoints.size(); ++i) {
        // The modulo joins the last point to the first, matching the closing move of IE_Trace; no
        // points give 0.
        length += glm::distance(_outlinePoints[i], _outlinePoints[(i + 1) % _outlinePoints.size()]);
    }
    return length;
}

// Finished segments plus the running one's share by time, over the whole perimeter: 5 traced and
// half of a segment 10 long, on a perimeter of 20, give 0.5.
float Honeycomb::NeedleProgress() const {
    if (_outlineClosed) return 1.0f;
    const float perimeter = PerimeterLength();
    if (perimeter <= 0.0f) return 0.0f;
    float current = 0.0f;
    if (_segmentLength > 0.0f && _tweener.IsActive() && _tweener.Duration() > 0.0f) {
        current = _segmentLength * std::clamp(_tweener.Elapsed() / _tweener.Duration(), 0.0f, 1.0f);
    }
    return std::clamp((_tracedBefore + current) / perimeter, 0.0f, 1.0f);
}

// ---- Breaking ----

bool Honeycomb::IsCracked() const {
    const engine::GameObject* cracks = _cracks.Get();
    return cracks && cracks->ActiveSelf();
}

void Honeycomb::BreakCandy(bool success) {
    MiniGameController* controller = RunningGame::Of(this);
    // With a controller, taps after the end are dropped, so a win cannot turn into a loss.
    if (controller && controller->IsGameOver()) return;
    if (!success) {
        if (engine::GameObject* cracks = _cracks.Get()) cracks->SetActive(true);
        if (controller) controller->GameLose();
        SoundManager::PlayAudio.Raise(SoundType::SFX_Honeycomb_Break_Fail);
        HapticManager::Vibrate(HapticManager::Preset::HeavyImpact);
        return;
    }
    if (_outerPieces.empty()) {
        engine::Log::Error("Honeycomb '{}': a good tap found no group of outer pieces left to break",
                           GetGameObject()->Name());
        return;
    }
    const int index = engine::Random::Range(0, static_cast<int>(_outerPieces.size()));
    // Moved out before the erase, which would otherwise destroy the list the loop below walks.
    HoneycombOuterPieces group = std::move(_outerPieces[static_cast<size_t>(index)]);
    _outerPieces.erase(_outerPieces.begin() + index);
    for (OuterPiece* piece : group.Pieces) {
        if (!piece) continue;
        piece->BreakPiece();
        _allPiece.push_back(piece);
    }
    if (_outerPieces.empty()) {
        if (NeedleController* needle = _needle.Get()) needle->GetGameObject()->SetActive(false);
        for (OuterPiece* piece : _allPiece) piece->RemovePiece();
        if (engine::GameObject* shape = _shape.Get()) {
            engine::Tween::Scale(&shape->GetTransform(), kFreedShapeScale, kFreedShapeScaleTime);
        }
        if (controller) controller->GameWin();
    }
    SoundManager::PlayAudio.Raise(SoundType::SFX_Honeycomb_Break);
    HapticManager::Vibrate(HapticManager::Preset::MediumImpact);
}

}  // namespace MiniGame::SugarHoneycomb
