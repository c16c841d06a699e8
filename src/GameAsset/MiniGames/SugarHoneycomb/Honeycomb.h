// The candy in play (the root of each shape's candy template): the needle traces the
// pressed outline while the hold control is held, pausing when it is let go; once the path
// is closed the needle flies off and step 2 begins 2 s later. Each good tap of step 2
// breaks one group of outer pieces away; the last group frees the shape and wins, a bad
// tap cracks the candy and loses.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/Tween/Tween.h"
#include "GameAsset/MiniGames/SugarHoneycomb/NeedleController.h"
#include "GameAsset/MiniGames/SugarHoneycomb/OuterPiece.h"
#include "GameAsset/MiniGames/SugarHoneycomb/ShapeOutline.h"

namespace MiniGame::SugarHoneycomb {

class Honeycomb : public engine::Component {
public:
    /// The plane the needle cuts in, just in front of the candy.
    static constexpr float kNeedleZ = -1.0f;
    static constexpr float kVibrateInterval = 0.3f;
    /// Seconds between the closing of the outline and step 2.
    static constexpr float kNextStepDelay = 2.0f;
    static constexpr float kFreedShapeScale = 1.3f;
    static constexpr float kFreedShapeScaleTime = 1.0f;

    // ---- Editor fields ----
    void SetShape(engine::GameObject* shape) { _shape = shape; }
    void SetShapeOutline(ShapeOutline* outline) { _shapeOutline = outline; }
    void SetNeedle(NeedleController* needle) { _needle = needle; }
    void SetNeedleSpeed(float unitsPerSecond) { _needleSpeed = unitsPerSecond; }
    std::vector<HoneycombOuterPieces>& EditOuterPieces() { return _outerPieces; }
    void SetCracks(engine::GameObject* cracks) { _cracks = cracks; }

    // ---- Play ----
    /// Starts the needle, or resumes it where it was paused; nothing once the outline is closed.
    void DrawShape();
    /// Pauses the needle where it is and stops its sound and haptics.
    void StopDrawShape();
    /// One tap of step 2: true breaks the next group away, false cracks the candy.
    void BreakCandy(bool success);

    /// False, with the reason, for a candy that cannot be played (no path or no pieces).
    bool IsPlayable(std::string* reason = nullptr) const;

    // ---- What the game shows ----
    /// The path in world x and y; point 0 is the start.
    const std::vector<glm::vec2>& OutlinePoints() const { return _outlinePoints; }
    float NeedleSpeed() const { return _needleSpeed; }
    /// The length of the closed path, closing segment included.
    float PerimeterLength() const;
    /// Share of the path cut so far, from 0 to 1.
    float NeedleProgress() const;
    bool IsNeedleStartMove() const { return _isNeedleStartMove; }
    /// True while the needle is held down and cutting.
    bool IsDrawing() const { return _held; }
    bool IsOutlineClosed() const { return _outlineClosed; }
    int GroupsLeft() const { return static_cast<int>(_outerPieces.size()); }
    int PiecesBroken() const { return static_cast<int>(_allPiece.size()); }
    int CurrentStep() const { return _currentStep; }
    bool IsCracked() const;
    NeedleController* Needle() const { return _needle.Get(); }
    engine::GameObject* Shape() const { return _shape.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Virbrate();
    void StartVibrating();
    void LoopDrawSound();
    engine::Routine IE_Vibrate();
    engine::Routine IE_Trace();
    engine::Routine IE_MoveNeedle(glm::vec2 from, glm::vec2 to);

    engine::Ref<engine::GameObject> _shape;
    engine::Ref<ShapeOutline> _shapeOutline;
    std::vector<glm::vec2> _outlinePoints;
    engine::Ref<NeedleController> _needle;
    engine::Tween _tweener;
    bool _isNeedleStartMove = false;
    float _needleSpeed = 1.0f;
    std::vector<HoneycombOuterPieces> _outerPieces;
    std::vector<OuterPiece*> _allPiece;
    engine::Ref<engine::GameObject> _cracks;
    int _currentStep = 0;

    bool _held = false;           // the hold control is down
    bool _outlineClosed = false;  // tracing is over for good
    float _tracedBefore = 0.0f;   // length of the segments already cut
    float _segmentLength = 0.0f;  // length of the segment being cut
    engine::RoutineHandle _traceRoutine;
    engine::RoutineHandle _vibrateRoutine;
};

}  // namespace MiniGame::SugarHoneycomb
