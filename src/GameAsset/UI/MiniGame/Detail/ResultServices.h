// What the result panels ask of the services, with the no-services case handled once: with
// no advert manager an interstitial's next step runs at once and a rewarded advert grants
// nothing, exactly as when the advert services have not started.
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
#include "GameAsset/Util/Static.h"
#include "Korvo3rd/Adjust/AdjustManager.h"
#include "Korvo3rd/Ads/AdmobManager.h"
#include "Korvo3rd/Ads/AdsManager.h"
#include "Korvo3rd/Firebase/AnalyticsManager.h"
#include "Korvo3rd/RatingKorvo/PanelRating.h"
#include "MyLib/SoundManager/SoundManager.h"
#include "MyLib/Util/LoadSceneManager.h"

namespace ResultServices {

inline void ShowInterstitial(std::function<void()> actionDone, const std::string& placement) {
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowInterstitial(std::move(actionDone), placement, false);
        return;
    }
    if (actionDone) actionDone();
}

inline void ShowRewarded(std::function<void()> callBack, const std::string& placement) {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewarded(std::move(callBack), placement);
}

/// "game_" + the running game's name with blanks as "_" + suffix ("_home", "_buy", ...).
inline std::string GameEventName(std::string_view suffix) {
    const GameManager* manager = GameManager::Instance();
    const MiniGameInfo* info = manager ? manager->GetMiniGameInfo() : nullptr;
    const std::string name =
        info ? Static::ReplaceSpaceWithUnderscore(info->GameName()) : std::string("NONE");
    return "game_" + name + std::string(suffix);
}

inline void LogGameEvent(std::string_view suffix) {
    AnalyticsManager::LogEvent(GameEventName(suffix));
}

/// Counts one game end for the rating prompt; the answer does not matter here.
inline void RatingCheck() {
    GlobalObject* global = GlobalObject::Instance();
    if (PanelRating* rating = global ? global->GetPanelRating() : nullptr)
        rating->ShowIfSatisfiedCondition(true);
}

inline void ShowBackfillBanner(bool autoRefresh) {
    if (AdmobManager* admob = AdmobManager::Instance()) admob->ShowBanner(autoRefresh);
}
inline void HideBackfillBanner() {
    if (AdmobManager* admob = AdmobManager::Instance()) admob->HideBanner();
}
inline void ShowMediationBanner() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}
inline void HideMediationBanner() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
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
