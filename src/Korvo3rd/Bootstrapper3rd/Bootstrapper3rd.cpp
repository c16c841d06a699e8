/*
 * Turns loaded settings into one persistent object that carries the service components. Boot
 * prepares the platform hub and then hands over to Execute, which can also be called alone with
 * services already installed. Execute stores the settings in a file-level copy, registers a
 * builder under the name "Services" and instantiates it at once. The builder adds each component
 * and passes on its part of the settings, so the copy must be filled before the instantiation.
 */
#include "Korvo3rd/Bootstrapper3rd/Bootstrapper3rd.h"

#include "Engine/Core/Assets.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Korvo3rd/Adjust/AdjustManager.h"
#include "Korvo3rd/Ads/AdmobAOAManager.h"
#include "Korvo3rd/Ads/AdmobBannerLoader.h"
#include "Korvo3rd/Ads/AdmobManager.h"
#include "Korvo3rd/Ads/AdsManager.h"
#include "Korvo3rd/Ads/Native/NativeAdsManager.h"
#include "Korvo3rd/Ads/Privacy/GoogleMobileAdsConsentController.h"
#include "Korvo3rd/Ads/Privacy/GoogleMobileAdsController.h"
#include "Korvo3rd/Firebase/AnalyticsManager.h"
#include "Korvo3rd/Firebase/FirebaseManager.h"
#include "Korvo3rd/Firebase/RemoteConfigControl.h"
#include "Korvo3rd/Notifications/NotificationHelper.h"
#include "Korvo3rd/Notifications/NotificationManager.h"
#include "Korvo3rd/RatingKorvo/InAppReview.h"
#include "Platform/Settings/ServiceHub.h"

namespace {
// Holds default-constructed settings until Execute runs. Settings() returns a reference to this
// object, so a holder of that reference sees the new values after another Execute.
platform::ServiceSettings g_settings;
}

const platform::ServiceSettings& Bootstrapper3rd::Settings() {
    return g_settings;
}

engine::GameObject* Bootstrapper3rd::Boot(const std::filesystem::path& dataDir) {
    platform::ServiceSettings settings =
        platform::ServiceSettings::Load(engine::Assets::Path("services.json"), dataDir / "services.json");
    // The device file name comes from the settings, so they are loaded first; the hub gets its
    // data folder before the local services are installed.
    platform::ServiceHub::SetDataDir(dataDir, settings.DeviceFile);
    platform::ServiceHub::InstallLocal(settings, dataDir);
    return Execute(settings);
}

engine::GameObject* Bootstrapper3rd::Execute(const platform::ServiceSettings& settings) {
    // The builder below captures nothing and reads this copy instead, so the caller's settings
    // object may go away after the call.
    g_settings = settings;
    InAppReview::SetAppId(settings.AppId);
    // The template is rebuilt each time so a second boot (tests) picks up its settings.
    engine::Templates::Register("Services", [](engine::GameObject& root) {
        const platform::ServiceSettings& s = g_settings;
        auto* remote = root.AddComponent<RemoteConfigControl>();
        remote->SetDontDestroyOnLoad(true);
        // RemoteConfigControl::OnAwake walks this list to load saved values and build its lookup,
        // so the list has to be in place before that runs.
        remote->SetRemoteVariableInfoSO(RemoteVariableInfoSO::FromJson(s.RemoteVariables, "services.json"));
        root.AddComponent<AnalyticsManager>()->SetDontDestroyOnLoad(true);
        root.AddComponent<FirebaseManager>()->SetDontDestroyOnLoad(true);
        auto* adjust = root.AddComponent<AdjustManager>();
        adjust->SetDontDestroyOnLoad(true);
        adjust->SetSettings(s.Attribution.AppToken, s.Attribution.Environment, s.Attribution.Tokens);
        auto* ads = root.AddComponent<AdsManager>();
        ads->SetDontDestroyOnLoad(true);
        ads->SetUnitIds(s.Mediation.BannerAdUnitId, s.Mediation.InterstitialAdUnitId,
                        s.Mediation.RewardedAdUnitId);
        ads->SetTypeAds(s.Mediation.TypeAds);
        ads->SetShowBannerOnLoad(s.Mediation.ShowBannerOnLoad);
        ads->SetUseAdmobIntersBackFill(s.Mediation.UseIntersBackFill);
        ads->SetUseAdmobRewardBackFill(s.Mediation.UseRewardBackFill);
        ads->SetShowMRECWhenIntersFailed(s.Mediation.ShowMRecWhenIntersFailed);
        ads->SetTimeDelayShowBtnCloseIntersFake(s.Mediation.FakeInterstitialCloseDelaySeconds);
        auto* collapsible = root.AddComponent<AdmobBannerLoader>();
        collapsible->SetCollapsible(true);
        auto* admob = root.AddComponent<AdmobManager>();
        admob->SetDontDestroyOnLoad(true);
        // The loader sits on the same root object as the manager that is given its pointer.
        admob->SetBannerCollapsible(collapsible);
        admob->RewardedAdUnitId = s.Backfill.RewardedAdUnitId;
        root.AddComponent<AdmobAOAManager>()->SetDontDestroyOnLoad(true);
        root.AddComponent<NativeAdsManager>()->SetDontDestroyOnLoad(true);
        // The consent step starts the advert services on its first frame.
        Korvo::GoogleMobileAds::GoogleMobileAdsController::SetTestDeviceId(s.Backfill.TestDeviceId);
        // The test device id is set through the class, not an instance, so it is already there
        // when these two components are added.
        root.AddComponent<Korvo::GoogleMobileAds::GoogleMobileAdsConsentController>()->SetDontDestroyOnLoad(
            true);
        root.AddComponent<Korvo::GoogleMobileAds::GoogleMobileAdsController>()->SetDontDestroyOnLoad(true);
        root.AddComponent<NotificationHelper>()->SetDontDestroyOnLoad(true);
        auto* reminders = root.AddComponent<NotificationManager>();
        reminders->SetDontDestroyOnLoad(true);
        reminders->SetData(NotificationConfig::Load(engine::Assets::Path("notifications.json")));
    });
    engine::GameObject* services = engine::Templates::Instantiate("Services");
    // Boot returns this result unchanged, so its caller must be ready for null too.
    if (!services) {
        engine::Log::Error("Could not create the services object");
        return nullptr;
    }
    engine::GameObject::DontDestroyOnLoad(services);
    return services;
}
