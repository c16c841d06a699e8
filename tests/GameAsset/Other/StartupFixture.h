// The persistent objects the start-up screens reach through GlobalObject (scene loader,
// connectivity gate, resume screen) and the advert policy, with a counter in place of
// the app-open advert network.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Save/SaveStore.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "GameAsset/Other/GlobalObject.h"
#include "GameAsset/UI/PanelBack2Game/PanelBack2Game.h"
#include "GameAsset/Util/Static.h"
#include "Korvo3rd/Ads/AdsManager.h"
#include "Korvo3rd/Firebase/RemoteConfigControl.h"
#include "Korvo3rd/NoInternet/Scripts/PanelNoInternet.h"
#include "MyLib/Util/LoadSceneManager.h"
#include "Platform/Reachability/Reachability.h"

namespace startuptest {

inline constexpr float kBarWidth = 500.0f;

/// A bar as the screens lay it out: a filled image of kBarWidth with the icon on its left edge.
struct Bar {
    engine::Image* Fill = nullptr;
    engine::RectTransform* Icon = nullptr;
    engine::Text* Percent = nullptr;
};

inline Bar MakeBar(engine::GameObject* parent) {
    Bar bar;
    auto* fillObject = engine::GameObject::Create("Fill", parent);
    engine::RectTransform::Of(fillObject)->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {kBarWidth, 40.0f});
    bar.Fill = fillObject->AddComponent<engine::Image>();
    bar.Fill->SetType(engine::ImageType::Filled);
    auto* icon = engine::GameObject::Create("Icon", fillObject);
    bar.Icon = engine::RectTransform::Of(icon);
    bar.Icon->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    bar.Icon->SetAnchoredPosition({-33.0f, 9.0f});
    auto* label = engine::GameObject::Create("Percent", parent);
    engine::RectTransform::Of(label);
    bar.Percent = label->AddComponent<engine::Text>();
    return bar;
}

class StartupFixture : public ::testing::Test {
protected:
    static constexpr const char* kScenes =
        R"({"_sceneDictionary": {"keyData": ["LOADING", "HOME", "MINI_GAME"],
      "valueData": [{"SceneName": "T_Loading"}, {"SceneName": "T_Home"}, {"SceneName": "T_Game"}]}})";

    void SetUp() override {
        engine::SaveStore::OpenInMemory();
        Static::FirstLoadingFinish = false;
        engine::SceneManager::RegisterScene("T_Home", [this](engine::Scene&) {
            ++HomeBuilds;
            engine::GameObject::Create("Home");
        });
        engine::SceneManager::RegisterScene("T_Game",
                                            [](engine::Scene&) { engine::GameObject::Create("Game"); });
        engine::Templates::Register("T_Persistent", [this](engine::GameObject& root) {
            // The app-open switch on and no capping, so only the screens decide when to offer.
            auto* remote = root.AddComponent<RemoteConfigControl>();
            remote->SetRemoteVariableInfoSO(RemoteVariableInfoSO::FromJson(
                nlohmann::json::parse(
                    R"([{"Type": "open_ad_on_off", "TypeVariable": "BooleanValue", "Default": true},
                                          {"Type": "open_ad_capping_time", "TypeVariable": "LongValue", "Default": 0}])"),
                "test"));
            Ads = root.AddComponent<AdsManager>();
            Ads->SetAppOpenShower([this] { ++AppOpenOffers; });

            auto* global = engine::GameObject::Create("GlobalObject", &root);
            Loader = global->AddComponent<LoadSceneManager>();
            Loader->SetSceneContainer(SceneContainerSO::Parse("scenes", kScenes));
            auto* globalObject = global->AddComponent<GlobalObject>();
            globalObject->SetLoadSceneManager(Loader);
            Gate = engine::GameObject::Create("PanelNoInternet", global)->AddComponent<PanelNoInternet>();
            globalObject->SetPanelNoInternet(Gate);

            auto* screen = engine::GameObject::Create("PanelBack2Game", global);
            screen->AddComponent<engine::Canvas>();
            ResumeBar = MakeBar(screen);
            Resume = screen->AddComponent<PanelBack2Game>();
            Resume->Configure(ResumeBar.Fill, ResumeBar.Icon, ResumeBar.Percent);
            globalObject->SetPanelBack2Game(Resume);
            screen->SetActive(false);
        });
        Persistent = engine::Templates::Instantiate("T_Persistent");
        engine::GameObject::DontDestroyOnLoad(Persistent);
        Rt.StepFrames(1);
    }
    void TearDown() override {
        platform::Reachability::Force(std::nullopt);
        Static::FirstLoadingFinish = false;
    }

    /// The gate up as it goes up offline (the device stays offline until GoOnline).
    void RaiseGate() {
        platform::Reachability::Force(false);
        Gate->OnShow();
    }
    /// Back online: the gate sees it and comes down on its next frame.
    void GoOnline() { platform::Reachability::Force(true); }

    engine::Runtime Rt;
    engine::GameObject* Persistent = nullptr;
    AdsManager* Ads = nullptr;
    LoadSceneManager* Loader = nullptr;
    PanelNoInternet* Gate = nullptr;
    PanelBack2Game* Resume = nullptr;
    Bar ResumeBar;
    int HomeBuilds = 0;
    int AppOpenOffers = 0;
};

}  // namespace startuptest
