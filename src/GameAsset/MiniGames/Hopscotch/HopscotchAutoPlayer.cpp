/*
 * Decides the next tap from the state of the bridge, the panel and the player. Each Decide call
 * works through the phases in order: the tap to start, the preview, then one jump each time the
 * buttons show. Delays are not slept through: _actAt holds the earliest time for the next tap, and
 * calls before it return. What was seen in the preview stays in _remembered, indexed by step like
 * the bridge's own list.
 */
#include "GameAsset/MiniGames/Hopscotch/HopscotchAutoPlayer.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "GameAsset/MiniGames/Hopscotch/HopscotchController.h"
#include "GameAsset/MiniGames/Hopscotch/PlayerController.h"
#include "GameAsset/MiniGames/Hopscotch/UI/PanelControl.h"

namespace MiniGame::Hopscotch {

namespace {

bool Whole(const Glass* glass) {
    return glass && glass->GetGameObject()->ActiveSelf();
}

}  // namespace

void HopscotchAutoPlayer::Decide(MiniGameController& game) {
    auto* controller = dynamic_cast<HopscotchController*>(&game);
    const BridgeController* bridge = controller ? controller->Bridge() : nullptr;
    auto* panel = controller ? controller->GetGameObject()->GetComponentInChildren<PanelControl>() : nullptr;
    auto* player = controller ? dynamic_cast<PlayerController*>(controller->Player()) : nullptr;
    if (!bridge || !panel || !player || game.IsGameOver()) return;
    const std::vector<BridgeStep>& steps = bridge->Steps();
    // Sizes both lists to the bridge on the first call, and clears them if the number of steps
    // changes, so the indexing below stays in range.
    if (_remembered.size() != steps.size()) {
        _remembered.assign(steps.size(), Side::Unknown);
        _looked.assign(steps.size(), false);
    }
    if (!_decidedNotice) {
        _decidedNotice = true;
        // A careless player never notices the free X-ray in the corner.
        _noticesXRay = !Errs(0.7f, 0.0f);
    }

    if (panel->WaitingForTap()) {
        // The reaction time is drawn once, on the first call that finds the panel waiting. From
        // then on the tap is repeated at each call until the panel stops waiting.
        if (!_tapDue) {
            _tapDue = true;
            _actAt = Clock() + ReactionTime();
        }
        if (Clock() >= _actAt) TapButton("PanelControl/TapToStart");
        return;
    }

    // The preview: each glowing step is remembered, or not, once.
    for (size_t i = 0; i < steps.size() && !game.IsGameStart(); ++i) {
        if (_looked[i]) continue;
        const Glass* left = steps[i].LeftGlass.Get();
        const Glass* right = steps[i].RightGlass.Get();
        const bool leftLit = left && left->IsHighlighted();
        const bool rightLit = right && right->IsHighlighted();
        // An unlit step is not marked as looked at, so it is checked again on later calls until it
        // glows or play starts.
        if (!leftLit && !rightLit) continue;
        _looked[i] = true;
        if (!Errs(0.5f, 0.04f)) _remembered[i] = leftLit ? Side::Left : Side::Right;
    }
    if (!game.IsGameStart() || !player->IsAlive() || player->IsSafe()) return;

    if (!panel->ContentShown()) {
        // Clearing the flag while the buttons are hidden gives each new showing its own reaction
        // time. Buttons first seen at 10.0 with a reaction of 0.4 are tapped from 10.4 on.
        _waitingButtons = false;
        return;
    }
    if (!_waitingButtons) {
        _waitingButtons = true;
        _actAt = Clock() + ReactionTime();
    }
    if (Clock() < _actAt) return;

    // Index of the step to jump to next; past the last one there is nothing left to choose.
    const int index = player->CurrentStep();
    if (index < 0 || index >= static_cast<int>(steps.size())) return;
    const Glass* left = steps[static_cast<size_t>(index)].LeftGlass.Get();
    const Glass* right = steps[static_cast<size_t>(index)].RightGlass.Get();
    Side side = Side::Unknown;
    bool certain = false;
    // The order runs from the surest clue to the weakest. These first two tests also rule out null
    // panels, so the branches after them can use both pointers.
    if (!Whole(left)) {
        side = Side::Right;
        certain = true;
    } else if (!Whole(right)) {
        side = Side::Left;
        certain = true;
    } else if (left->IsHighlighted() || right->IsHighlighted()) {
        side = left->IsHighlighted() ? Side::Left : Side::Right;
    } else if (left->IsCorrect() || right->IsCorrect()) {
        side = left->IsCorrect() ? Side::Left : Side::Right;
    } else {
        side = _remembered[static_cast<size_t>(index)];
    }
    if (side == Side::Unknown && _noticesXRay && panel->XRayAvailable()) {
        // The X-ray lights the path from the next frame on; look again then.
        TapButton("PanelControl/OnClickXRay");
        // _waitingButtons stays true, so this new delay is not overwritten on the next call, and
        // the step is then judged by its lit panel.
        _actAt = Clock() + ReactionTime();
        return;
    }
    if (side == Side::Unknown) side = engine::Random::Chance(0.5f) ? Side::Left : Side::Right;
    // A hurried tap now and then lands on the other button.
    if (!certain && Errs(0.08f, 0.0f)) side = side == Side::Left ? Side::Right : Side::Left;
    if (TapButton(side == Side::Left ? "PanelControl/OnClickJumpLeft" : "PanelControl/OnClickJumpRight")) {
        // Cleared only when the tap went through; otherwise _actAt has already passed and the next
        // call chooses and taps again without a new delay.
        _waitingButtons = false;
    }
}

}  // namespace MiniGame::Hopscotch
