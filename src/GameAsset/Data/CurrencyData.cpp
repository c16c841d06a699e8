/*
 * Keeps the coin balance between 0 and the largest int32. An accepted change is written to the
 * save store first and announced afterwards. Loading checks the stored value in a local, so a
 * rejected record leaves the balance as it was.
 */
#include "GameAsset/Data/CurrencyData.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "MyLib/Util/EventManager.h"

#include <cstdint>
#include <limits>

bool CurrencyData::UpdateCoin(int valueChange, float delayInvokeEventTime) {
    const int prev = _coin;
    // Summed in 64 bits so the addition cannot overflow: 2147483647 + 1 gives 2147483648, which is
    // then refused.
    const int64_t next = static_cast<int64_t>(prev) + valueChange;
    if (next < 0) return false;
    if (next > std::numeric_limits<int32_t>::max()) {
        engine::Log::Warning("Coin change of {} refused: the balance {} would overflow", valueChange, prev);
        return false;
    }
    _coin = static_cast<int>(next);
    Save();

    if (delayInvokeEventTime > 0.0f && engine::Runtime::Exists()) {
        std::weak_ptr<CurrencyData*> self = _self;
        engine::Runtime::Current().GetScheduler().DelayedCall(delayInvokeEventTime, [self, prev] {
            // prev is fixed when the change is made: at 10, a delayed +5 followed by +3 announces
            // (10, 18).
            if (auto alive = self.lock()) Global::EventManager::OnUpdateCoin.Raise(prev, (*alive)->_coin);
        });
    } else {
        Global::EventManager::OnUpdateCoin.Raise(prev, _coin);
    }
    return true;
}

void CurrencyData::Load() {
    const nlohmann::json record = GetData();
    int32_t coin = 0;
    ReadInt(record, "_coin", coin);
    if (coin < 0) throw DataCorruptError("field '_coin' is negative");
    _coin = coin;
}

void CurrencyData::WriteFields(nlohmann::json& record) const { record["_coin"] = _coin; }
