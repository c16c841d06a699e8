/*
 * Turns coin balances into label text. Show() is the one place that writes _text and the label,
 * whether called on enabling or from each step of the running count.
 */
#include "GameAsset/UI/CoinBoard.h"

#include <cmath>

#include "Engine/UI/Text.h"
#include "GameAsset/Data/DataManager.h"
#include "MyLib/Util/EventManager.h"

std::string CoinBoard::FormatCoin(int coin) {
    if (coin < 1000000) return std::to_string(coin);
    // Integer division drops the remainder: 999999 stays as it is, 1000000 gives 1000K and 1999999
    // gives 1999K.
    return std::to_string(coin / 1000) + "K";
}

void CoinBoard::SetCoinTxt(engine::Text* label) {
    _coinTxt = label;
    // A label assigned after the first Show() catches up with the stored text.
    if (label && !_text.empty()) label->SetText(_text);
}

void CoinBoard::OnEnable() {
    const DataManager* data = DataManager::Instance();
    Show(data && data->CurrencyData() ? data->CurrencyData()->Coin() : 0);
    Global::EventManager::OnUpdateCoin.Subscribe(this,
                                                 [this](int prev, int cur) { OnUpdateCoin(prev, cur); });
}

void CoinBoard::OnDisable() {
    Global::EventManager::OnUpdateCoin.Unsubscribe(this);
    // The tween's callback holds this object, so the count ends with the subscription.
    _tweener.Kill();
}

void CoinBoard::OnUpdateCoin(int prevVal, int curVal) {
    // A new change replaces the running count where it stands, without jumping to its end.
    _tweener.Kill();
    Show(prevVal);
    const double from = prevVal;
    // Widened before subtracting, so the difference cannot overflow an int. From 100 to 350 the
    // span is 250, and t = 0.5 shows 225.
    const double span = static_cast<double>(curVal) - prevVal;
    // The tween runs over 0..1 so large balances keep every unit of precision.
    _tweener = engine::Tween::Float(
                   0.0f, 1.0f, CountDuration,
                   [this, from, span](float t) { Show(static_cast<int>(std::lround(from + span * t))); })
                   .SetUpdate(true)
                   .SetTarget(GetGameObject());
}

void CoinBoard::Show(int coin) {
    _text = FormatCoin(coin);
    if (engine::Text* label = _coinTxt.Get()) label->SetText(_text);
}
