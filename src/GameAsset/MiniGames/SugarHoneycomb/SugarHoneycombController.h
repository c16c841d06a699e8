// The controller of sugar honeycomb: the shape selection first (the timer waits), then one
// 60 s timer over tracing (step 1) and breaking (step 2). A lost shape is remembered for
// the run and played again, without the selection, the next time this game starts.
#pragma once

#include <memory>
#include <optional>

#include "Engine/Core/Object.h"
#include "GameAsset/MiniGames/MiniGameController.h"
#include "GameAsset/MiniGames/SugarHoneycomb/ShapeInfoSO.h"

namespace MiniGame::SugarHoneycomb {

class Honeycomb;

class SugarHoneycombController : public MiniGameController {
public:
    static constexpr float kGameTime = 60.0f;

    SugarHoneycombController();

    /// Editor field: the shape catalog.
    void SetShapeInfoSO(std::shared_ptr<SugarHoneycomb::ShapeInfoSO> catalog) {
        _shapeInfoSO = std::move(catalog);
    }
    SugarHoneycomb::ShapeInfoSO* ShapeInfoSO() const { return _shapeInfoSO.get(); }

    /// The candy in play; null before a shape is chosen.
    SugarHoneycomb::Honeycomb* Honeycomb() const { return _honeycomb.Get(); }
    int CurrentStep() const { return _currentStep; }
    /// The shape in play; null before a shape is chosen.
    const HoneycombData* TempData() const;

    /// Starts play with the shape (the first unlocked one when null); nothing once started,
    /// and nothing, with a logged error, when the shape's candy cannot be played.
    void StartGame(const HoneycombData* data);
    /// Moves to the next step and announces it; nothing while nobody listens.
    void NextStep();

    /// The number of the shape to replay at the next start of this game, if a loss left one.
    static std::optional<int> PrevShape() { return _prevShape; }
    static void SetPrevShape(std::optional<int> shapeId) { _prevShape = shapeId; }

protected:
    void Start() override;
    void OnUpdate() override {}
    void OnGameLose() override;

private:
    void ShowSelection(bool show);

    std::shared_ptr<SugarHoneycomb::ShapeInfoSO> _shapeInfoSO;
    engine::Ref<SugarHoneycomb::Honeycomb> _honeycomb;
    int _currentStep = 0;
    std::optional<int> _tempData;
    // Kept by number, not by pointer, so a reloaded catalog cannot leave it dangling.
    static inline std::optional<int> _prevShape;
};

}  // namespace MiniGame::SugarHoneycomb
