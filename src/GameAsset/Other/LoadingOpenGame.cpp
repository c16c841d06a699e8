/*
 * Advances a made-up progress value each frame and mirrors it into the bar. Awake must draw the
 * two checkpoints before the first Update, which compares against them. Passing each one changes
 * the speed once, the second also offers an advert, and a full bar requests the home scene and
 * disables the component.
 */
#include "GameAsset/Other/LoadingOpenGame.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "GameAsset/Other/GlobalObject.h"
#include "GameAsset/Util/GameServices.h"
#include "GameAsset/Util/Static.h"
#include "Korvo3rd/Firebase/RemoteConfigControl.h"
#include "MyLib/Util/LoadSceneManager.h"

void LoadingOpenGame::Configure(engine::Image* loadingFill, engine::RectTransform* loadingIcon,
                                engine::Text* percentLabel) {
    _bar.Configure(loadingFill, loadingIcon, percentLabel);
}

float LoadingOpenGame::Draw(float min, float max) const {
    return _range ? _range(min, max) : engine::Random::Range(min, max);
}

void LoadingOpenGame::Awake() {
    if (!_bar.ReadFillWidth()) {
        engine::Log::Error(
            "LoadingOpenGame on '{}': no loading bar (_loadingFill) is set; home opens when the time is up",
            GetGameObject()->Name());
    }
    // The two ranges do not overlap, so the slowdown always lies before the speed-up.
    _stage1CheckPoint = Draw(0.5f, 0.65f);
    _stage2CheckPoint = Draw(0.85f, 0.9f);
    _bar.Show(0.0f);
}

void LoadingOpenGame::Update() {
    // The bar holds still while the device is offline and the connectivity gate is up.
    if (LoadingBar::IsHeldByOfflineGate()) return;
    // The progress is kept here and mirrored into the bar, so a missing bar still reaches home.
    _fillAmount = std::min(1.0f, _fillAmount + _fillSpeed * engine::Time::DeltaTime());
    const float amount = _fillAmount;
    _bar.Show(amount);

    if (!_stage1Complete && amount >= _stage1CheckPoint) {
        _stage1Complete = true;
        // From the starting 0.2 per second, this leaves a speed between 0.06 and 0.14.
        _fillSpeed *= Draw(0.3f, 0.7f);
    } else if (!_stage2Complete && amount >= _stage2CheckPoint) {
        _stage2Complete = true;
        // Multiplies the slowed speed, not the starting one: 0.1 becomes 0.15 to 0.2 per second.
        _fillSpeed *= Draw(1.5f, 2.0f);
        ShowOpeningAd();
    }

    if (amount >= 1.0f) {
        LoadHome();
        // Disabled, so the load is asked for once although the bar stays full.
        SetEnabled(false);
    }
}

void LoadingOpenGame::ShowOpeningAd() {
    if (RemoteConfigControl::GetBool(EnumRemoteVarible::inter_image_ad_on_off)) {
        // The app-open advert is the fallback, used when the remote switch is off or this call
        // reports false, so a shown interstitial is not followed by a second advert.
        if (GameServices::ShowImageInterstitial()) return;
    }
    GameServices::ShowAppOpenAtLaunch();
}

void LoadingOpenGame::LoadHome() {
    GlobalObject* global = GlobalObject::Instance();
    LoadSceneManager* loader = global ? global->GetLoadSceneManager() : nullptr;
    if (!loader) {
        engine::Log::Error("LoadingOpenGame: no scene loader on GlobalObject; the home scene cannot open");
        return;
    }
    loader->LoadSceneAsync(SceneEnum::HOME, engine::LoadSceneMode::Single);
}

void LoadingOpenGame::OnDestroy() {
    Static::FirstLoadingFinish = true;
}
