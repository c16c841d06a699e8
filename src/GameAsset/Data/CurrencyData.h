// The coin balance record. Every change is saved at once and announced through
// Global::EventManager::OnUpdateCoin(previous, current); a change that would take the
// balance below zero is refused, which is how purchases refuse what the player cannot afford.
#pragma once

#include "GameAsset/Data/BaseData.h"

#include <memory>
#include <string_view>

class CurrencyData : public BaseData<CurrencyData> {
public:
    static constexpr std::string_view ClassName = "CurrencyData";

    CurrencyData() = default;
    CurrencyData(const CurrencyData&) = delete;
    CurrencyData& operator=(const CurrencyData&) = delete;

    int Coin() const { return _coin; }

    /// Adds valueChange (negative to charge) and saves. Returns false, changing nothing, when
    /// the balance would go below zero (or past the largest int). The event is raised at once,
    /// or after delayInvokeEventTime seconds of scaled time with the balance of that moment.
    bool UpdateCoin(int valueChange, float delayInvokeEventTime);

protected:
    void Load() override;
    void WriteFields(nlohmann::json& record) const override;

private:
    int _coin = 0;
    // Lets a delayed announcement find out whether this record still exists.
    std::shared_ptr<CurrencyData*> _self = std::make_shared<CurrencyData*>(this);
};
