#include "GameAsset/UI/CoinBoard.h"

#include "Engine/Core/Time.h"
#include "GameAsset/Data/DataManager.h"
#include "MyLib/Util/EventManager.h"

#include <algorithm>
#include <cmath>

namespace {
// The tweening system's default ease: fast at first, settling on the target.
float OutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
}  // namespace

std::string CoinBoard::FormatCoin(int coin) {
    if (coin < 1000000) return std::to_string(coin);
    return std::to_string(coin / 1000) + "K";
}

void CoinBoard::OnEnable() {
    const DataManager* data = DataManager::Instance();
    Show(data && data->CurrencyData() ? data->CurrencyData()->Coin() : 0);
    Global::EventManager::OnUpdateCoin.Subscribe(this, [this](int prev, int cur) { OnUpdateCoin(prev, cur); });
}

void CoinBoard::OnDisable() {
    Global::EventManager::OnUpdateCoin.Unsubscribe(this);
    _tweener.Running = false;
}

void CoinBoard::OnUpdateCoin(int prevVal, int curVal) {
    // A new change replaces the running count where it stands, without jumping to its end.
    _tweener = CountTween{prevVal, curVal, 0.0f, true};
    Show(prevVal);
}

void CoinBoard::Update() {
    if (!_tweener.Running) return;
    _tweener.Elapsed += engine::Time::UnscaledDeltaTime();
    const float t = std::min(1.0f, _tweener.Elapsed / CountDuration);
    const double span = static_cast<double>(_tweener.To) - _tweener.From;
    Show(static_cast<int>(std::lround(_tweener.From + span * OutQuad(t))));
    if (t >= 1.0f) _tweener.Running = false;
}

void CoinBoard::Show(int coin) { _text = FormatCoin(coin); }
