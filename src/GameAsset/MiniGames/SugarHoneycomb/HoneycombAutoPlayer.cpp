#include "GameAsset/MiniGames/SugarHoneycomb/HoneycombAutoPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "GameAsset/MiniGames/SugarHoneycomb/Honeycomb.h"
#include "GameAsset/MiniGames/SugarHoneycomb/SugarHoneycombController.h"
#include "GameAsset/MiniGames/SugarHoneycomb/UI/ForceBar.h"
#include "GameAsset/MiniGames/SugarHoneycomb/UI/PanelControl.h"
#include "GameAsset/MiniGames/SugarHoneycomb/UI/PanelSelectShape.h"
#include "GameAsset/UI/MiniGame/MiniGameUIManager.h"

namespace MiniGame::SugarHoneycomb {
namespace {

// How far ahead a person starts to time a tap for the line's arrival.
constexpr double kAnticipation = 0.35;
// Seconds spent reading the selection panel before picking.
constexpr double kReadPanel = 0.6;

template <typename T>
T* Panel() {
    MiniGameUIManager* ui = MiniGameUIManager::Instance();
    return ui ? ui->Get<T>() : nullptr;
}

bool Shows(const engine::Component* c) {
    return c && c->GetGameObject()->ActiveInHierarchy();
}

}  // namespace

void HoneycombAutoPlayer::Decide(MiniGameController& game) {
    auto* controller = dynamic_cast<SugarHoneycombController*>(&game);
    if (!controller || game.IsGameOver()) {
        ReleaseKey(engine::KeyCode::Space);
        return;
    }
    if (!game.IsGameStart()) {
        ChooseShape();
        return;
    }
    const Honeycomb* candy = controller->Honeycomb();
    // The needle is in sight until it has closed the outline: keep holding until then.
    if (candy && !candy->IsOutlineClosed()) {
        HoldKey(engine::KeyCode::Space);
        return;
    }
    ReleaseKey(engine::KeyCode::Space);
    Break();
}

HoneycombAutoPlayer::HoneycombAutoPlayer(float skill) : AutoPlayer(skill) {
    // The panels' registry keys are worked out on first look; look them up before play, not
    // in the frame the candy is first tapped.
    PanelRegistry::KeyFor<PanelSelectShape>();
    PanelRegistry::KeyFor<PanelControl>();
}

void HoneycombAutoPlayer::ChooseShape() {
    const auto* panel = Panel<PanelSelectShape>();
    if (!Shows(panel) || panel->IsHiding()) return;
    if (!_chooseAt) _chooseAt = Clock() + kReadPanel + ReactionTime();
    if (Clock() < *_chooseAt) return;
    // The plain lid marks a shape that is free to play; the golden one asks for coins.
    for (const auto& ref : panel->Items()) {
        const ItemShapeUI* item = ref.Get();
        if (!item || !item->Data() || !item->Data()->IsUnlocked()) continue;
        if (TapButton(fmt::format("{}/OnClickItem", item->GetGameObject()->Name()))) {
            _chooseAt = Clock() + 1.0;
            return;
        }
    }
}

void HoneycombAutoPlayer::Break() {
    const auto* control = Panel<PanelControl>();
    const ForceBar* bar = control ? control->GetForceBar() : nullptr;
    if (!Shows(bar) || !bar->Line() || !bar->GreenZone()) {
        _lastLineY.reset();
        return;
    }
    const double now = Clock();
    const engine::UIRect line = ForceBar::GetWorldRect(*bar->Line());
    const engine::UIRect zone = ForceBar::GetWorldRect(*bar->GreenZone());
    const float y = line.Center().y;
    const double dt = now - _lastClock;
    const std::optional<float> lastY = _lastLineY;
    _lastLineY = y;
    _lastClock = now;
    if (_impatientAt) {
        if (now >= *_impatientAt) {
            TapKey(engine::KeyCode::Space);
            _impatientAt.reset();
        }
        return;
    }
    if (!lastY || dt <= 0.0) return;
    const double speed = (y - *lastY) / dt;
    // A stopped line is the pause after a tap: wait for it to run again.
    if (std::abs(speed) < 1.0) {
        _timing.reset();
        return;
    }
    // Seconds until the line's middle meets the zone's, at the speed it runs now; watched
    // every frame, so the estimate sharpens as the line comes.
    const double arrival = (zone.Center().y - y) / speed;
    if (!_timing) {
        if (arrival < 0.0 || arrival > kAnticipation) return;
        if (Errs(0.35f, 0.03f)) {
            // Impatient: the finger goes down a reaction time from now, wherever the line is.
            _impatientAt = now + ReactionTime();
            return;
        }
        // The finger is early or late by how much two reactions of this player differ:
        // nothing on average, more the slower the player.
        _timing = 0.5 * (ReactionTime() - ReactionTime());
    }
    if (arrival <= -*_timing) {
        TapKey(engine::KeyCode::Space);
        _timing.reset();
    }
}
// namespace MiniGame::SugarHoneycomb
}  // namespace MiniGame::SugarHoneycomb
