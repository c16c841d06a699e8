// What the result panels ask of the game's services, in the words the panels use: the
// advert, analytics and rating calls go through GameServices (which handles the case of no
// services object), plus coins, the way home, sounds and small object helpers.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/Other/GlobalObject.h"
#include "GameAsset/Util/GameServices.h"
#include "GameAsset/Util/Static.h"
#include "MyLib/SoundManager/SoundManager.h"
#include "MyLib/Util/LoadSceneManager.h"

namespace ResultServices {

// The advert, analytics and rating calls are the game's one service façade.
using GameServices::GameEventName;
using GameServices::LogGameEvent;

inline void ShowInterstitial(std::function<void()> actionDone, const std::string& placement) {
    GameServices::ShowInterstitial(placement, std::move(actionDone));
}
inline void ShowRewarded(std::function<void()> callBack, const std::string& placement) {
    GameServices::ShowRewarded(placement, std::move(callBack));
}
/// Counts one game end for the rating prompt; the answer does not matter here.
inline void RatingCheck() {
    GameServices::RatingCheck();
}
inline void ShowBackfillBanner(bool autoRefresh) {
    GameServices::ShowBackfillBanner(autoRefresh);
}
inline void HideBackfillBanner() {
    GameServices::HideBackfillBanner();
}
inline void ShowMediationBanner() {
    GameServices::ShowBanner();
}
inline void HideMediationBanner() {
    GameServices::HideBanner();
}

/// Adds coins to the balance; false (logged when there is no record) when nothing was paid.
inline bool PayCoins(int amount, std::string_view who) {
    DataManager* data = DataManager::Instance();
    CurrencyData* currency = data ? data->CurrencyData() : nullptr;
    if (!currency) {
        engine::Log::Error("{}: no coin record; {} coins were not paid", who, amount);
        return false;
    }
    return currency->UpdateCoin(amount, 0.0f);
}

/// Loads the home scene in place of the mini-game scene.
inline void LoadHome(std::string_view who) {
    GlobalObject* global = GlobalObject::Instance();
    LoadSceneManager* loader = global ? global->GetLoadSceneManager() : nullptr;
    if (!loader) {
        engine::Log::Error("{}: no scene loader on GlobalObject; cannot go home", who);
        return;
    }
    loader->LoadSceneAsync(SceneEnum::HOME, engine::LoadSceneMode::Single);
}

inline void PlaySound(SoundType type) {
    SoundManager::PlayAudio.Raise(type);
}

/// Places a UI object (its anchored position) or a plain object (its local position).
inline void SetLocalPosition(engine::GameObject* object, const glm::vec3& position) {
    if (!object) return;
    if (engine::RectTransform* rect = engine::RectTransform::Find(object)) {
        rect->SetAnchoredPosition3D(position);
        return;
    }
    object->GetTransform().SetLocalPosition(position);
}

inline void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace ResultServices
