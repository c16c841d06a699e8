#include "GameAsset/MiniGames/TugOfWar/TugOfWarAutoPlayer.h"

#include <algorithm>

#include "Engine/Core/Input.h"
#include "Engine/Core/Random.h"
#include "GameAsset/MiniGames/TugOfWar/TugOfWarController.h"

namespace MiniGame::TugOfWar {

TugOfWarAutoPlayer::TugOfWarAutoPlayer(float skill)
    : AutoPlayer(skill),
      // Some people simply tap faster than others of the same skill.
      _tapRate(TapRateFor(skill) * engine::Random::Range(0.8f, 1.2f)),
      _neverDrinks(Errs(0.6f, 0.0f)) {}

float TugOfWarAutoPlayer::TapRateFor(float skill) {
    // Two taps a second only just hold the rival team: the middle skills sit near that line.
    const float s = std::clamp(skill, 0.0f, 1.0f);
    return 1.0f + 4.0f * s * s;
}

double TugOfWarAutoPlayer::NextInterval() const {
    return 1.0 / static_cast<double>(_tapRate) * engine::Random::Range(0.7f, 1.3f);
}

void TugOfWarAutoPlayer::Decide(MiniGameController& game) {
    auto* controller = dynamic_cast<TugOfWarController*>(&game);
    if (!controller || game.IsGameOver()) return;
    const double now = Clock();
    // The first tap comes a reaction time after the game shows its tutorial.
    if (_nextTapAt < 0.0) _nextTapAt = now + ReactionTime();
    if (now >= _nextTapAt) {
        // One finger: the tap is lifted next frame, and the drink waits until then.
        const glm::ivec2 screen = engine::Input::ScreenSize();
        // Anywhere on the tap area: the middle of the screen, clear of the drink button.
        TapScreen({0.5f * static_cast<float>(screen.x), 0.45f * static_cast<float>(screen.y)});
        _nextTapAt = now + NextInterval();
        return;
    }
    // The rope's marker is there to see: slipping toward the abyss means falling behind.
    if (_drinkTaken || _neverDrinks || !game.IsGameStart()) return;
    if (controller->Displacement() < 0.0f) {
        if (_drinkAt < 0.0) _drinkAt = now + ReactionTime();
        if (now >= _drinkAt && TapButton("PanelControl/OnClickEnergyDrink")) _drinkTaken = true;
    } else {
        _drinkAt = -1.0;
    }
}

}  // namespace MiniGame::TugOfWar
