// A small home screen over scripted services: the launch objects (loader, data, game
// manager), three test skins, a test mini-game catalog, and a home scene with HomeManager,
// the UIManager canvas, PanelMain, PanelGameSelect with simple entry and native templates,
// the shop with a plain carousel entry template, and the unlock panel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/HorizontalScrollSnap.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/Home/HomeManager.h"
#include "GameAsset/MiniGames/MiniGameTestKit.h"
#include "GameAsset/Other/GlobalObject.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/UI/Home/GameSelect/MiniGameUIItem.h"
#include "GameAsset/UI/Home/GameSelect/PanelGameSelect.h"
#include "GameAsset/UI/Home/PanelMain.h"
#include "GameAsset/UI/Home/Shop/PanelShop.h"
#include "GameAsset/UI/Home/Shop/SkinItemUI.h"
#include "GameAsset/UI/PanelUnlockSkin/PanelUnlockSkin.h"
#include "Korvo3rd/Adjust/AdjustManager.h"
#include "Korvo3rd/Ads/Native/NativeAdsUI.h"
#include "Korvo3rd/RatingKorvo/PanelRating.h"
#include "Korvo3rd/ServicesFixture.h"
#include "MyLib/UI/UIManager/UIManager.h"
#include "MyLib/Util/LoadSceneManager.h"

namespace hometest {

// The two arrays run in parallel: the key at one index names the scene at the same index, so HOME
// gives H_Home and MINI_GAME gives H_MiniGame. A new scene needs an entry in both, and the scene
// names must stay equal to those HomeFixture::SetUp registers.
inline constexpr const char* kScenes = R"({"_sceneDictionary": {"keyData": ["LOADING", "HOME", "MINI_GAME"],
  "valueData": [{"SceneName": "H_Loading"}, {"SceneName": "H_Home"}, {"SceneName": "H_MiniGame"}]}})";

/// What the home scene builder made, for the test to reach.
struct HomeScene {
    // HomeManager parents the skins it shows here, so a test can count the pooled instances as
    // this object's children.
    engine::GameObject* Spawn = nullptr;
    engine::GameObject* Clouds = nullptr;
    engine::GameObject* Canvas = nullptr;
};

// The names registered here are what the SkinInfo list and the panels' prefab setters refer to, so
// a renamed template must be renamed there too. The ids 1 to 3 give H_Skin_1 to H_Skin_3, one for
// each skin made in SetUp.
inline void RegisterHomeTestTemplates() {
    for (int id : {1, 2, 3}) {
        engine::Templates::Register("H_Skin_" + std::to_string(id), [](engine::GameObject& root) {
            root.AddComponent<CharacterAnimController>();
        });
    }
    engine::Templates::Register("H_Entry", [](engine::GameObject& root) {
        engine::RectTransform::Of(&root)->SetSizeDelta({900.0f, 300.0f});
        auto* item = root.AddComponent<MiniGameUIItem>();
        // Captures root by reference, so it may be used only while this builder runs.
        auto text = [&root](const char* name) {
            return engine::GameObject::Create(name, &root)->AddComponent<engine::Text>();
        };
        item->SetGamePreview(engine::GameObject::Create("Preview", &root)->AddComponent<engine::Image>());
        item->SetGameNameTxt(text("Name"));
        item->SetWinCountTxt(text("Wins"));
        item->SetLoseCountTxt(text("Losses"));
    });
    engine::Templates::Register("H_Native", [](engine::GameObject& root) {
        engine::RectTransform::Of(&root)->SetSizeDelta({900.0f, 200.0f});
        root.AddComponent<NativeAdsUI>();
    });
    // A shop entry: the visual first (the marks and the picture), and its stage apart.
    engine::Templates::Register("H_ShopItem", [](engine::GameObject& root) {
        engine::RectTransform::Of(&root)->SetSizeDelta({600.0f, 800.0f});
        auto* item = root.AddComponent<SkinItemUI>();
        auto ui = [](const char* name, engine::GameObject* parent) {
            engine::GameObject* object = engine::GameObject::Create(name, parent);
            // The result is dropped: the call is there to give the object a RectTransform.
            engine::RectTransform::Of(object);
            return object;
        };
        // Visual must stay the first child of the entry: the shop's transition test takes
        // Children().front() as the part that is scaled and hidden.
        engine::GameObject* visual = ui("Visual", &root);
        item->SetLock(ui("Lock", visual));
        item->SetUnequip(ui("Unequip", visual));
        item->SetEquiped(ui("Equiped", visual));
        item->SetView(ui("View", visual)->AddComponent<engine::RawImage>());
        // The stage has no parent, so it takes neither the entry's scale nor its active state. The
        // chicken's stand and the camera both hang from it.
        engine::GameObject* stage = engine::GameObject::Create("ShopStage");
        item->SetChickenPos(&engine::GameObject::Create("ChickenPos", stage)->GetTransform());
        item->SetCamera(engine::GameObject::Create("Camera", stage)->AddComponent<engine::Camera>());
        stage->SetActive(false);
        engine::Runtime::Current().DeferGoLive(stage);  // a root made during the build wakes with it
        item->SetStage(stage);
    });
}

// Base of the home screen tests. SetUp makes the launch objects for each test, while the home
// scene is built only when OpenHome loads it, so a test can change saves, catalogs or the user
// kind first and have the new visit read them. Panels are reached through UIManager, launch
// objects through the members at the end.
class HomeFixture : public ServicesFixture {
protected:
    // The order matters: services come up before the adverts are scripted, and templates, catalogs
    // and scenes exist before the managers that use them. A derived SetUp must call this one
    // first.
    void SetUp() override {
        ServicesFixture::SetUp();
        Boot();
        // An interstitial is loaded from the start; the rating gate keeps it back until a
        // test opens it (ReadyInterstitial).
        Mediation->NextLoad(Format::Interstitial, pd::LoadOutcome::Ready);
        // Rewarded adverts load too (the shop's unlock); each test scripts how they end.
        for (int i = 0; i < 4; ++i) Mediation->NextLoad(Format::Rewarded, pd::LoadOutcome::Ready);
        RegisterHomeTestTemplates();
        Catalog = MakeTestCatalog();
        // Only Plain is owned from the start, so Gold and Ninja serve the locked cases and the
        // purchases at 500 and 900.
        Skins = std::make_shared<SkinInfoSO>(std::vector<SkinInfo>{
            SkinInfo(1, "Plain", "H_Skin_1", 0, true), SkinInfo(2, "Gold", "H_Skin_2", 500, false),
            SkinInfo(3, "Ninja", "H_Skin_3", 900, false)});
        engine::SceneManager::RegisterScene("H_Loading", [](engine::Scene&) {});
        engine::SceneManager::RegisterScene("H_MiniGame", [](engine::Scene&) {});
        // The builder runs again on each load of H_Home and replaces Home, so the pointers in it
        // belong to the latest visit. It captures this, so the scene may be loaded only while the
        // fixture is alive.
        engine::SceneManager::RegisterScene("H_Home", [this](engine::Scene&) { Home = BuildHome(); });

        auto* global = engine::GameObject::Create("GlobalObject");
        auto* loader = global->AddComponent<LoadSceneManager>();
        loader->SetSceneContainer(SceneContainerSO::Parse("home test scenes", kScenes));
        Global = global->AddComponent<GlobalObject>();
        Global->SetLoadSceneManager(loader);
        Global->SetPanelRating(
            engine::GameObject::Create("PanelRating", global)->AddComponent<PanelRating>());
        // Editor fields are set before the manager wakes, as the launch scene's builder does.
        engine::GameObject* dataObject = engine::GameObject::Create("DataManager");
        dataObject->SetActive(false);
        Data = dataObject->AddComponent<DataManager>();
        Data->SetSkinInfoSO(Skins);
        Data->SetMiniGameContainerSO(Catalog);
        dataObject->SetActive(true);
        // Gets no catalog here; a test that wants its own calls Game->SetCatalog before OpenHome.
        Game = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // Runs one frame over the launch objects before the test body begins.
        Rt().StepFrames(1);
    }

    // Builds the home scene with its panels under the canvas that carries UIManager, from which
    // tests can get even the closed ones. The list, the shop and the unlock panel are switched off
    // once they are wired; PanelMain stays open, as on a fresh visit.
    HomeScene BuildHome() {
        HomeScene home;
        engine::GameObject* world = engine::GameObject::Create("World");
        home.Spawn = engine::GameObject::Create("PlayerSpawnPos", world);
        home.Clouds = engine::GameObject::Create("CloudFX", world);
        auto* manager = engine::GameObject::Create("HomeManager")->AddComponent<HomeManager>();
        manager->SetPlayerSpawnPos(&home.Spawn->GetTransform());
        manager->CloudFX = home.Clouds;

        home.Canvas = engine::GameObject::Create("Canvas");
        engine::RectTransform::Of(home.Canvas);
        home.Canvas->AddComponent<engine::Canvas>();
        home.Canvas->AddComponent<UIManager>();

        engine::GameObject* main = engine::GameObject::Create("PanelMain", home.Canvas);
        engine::RectTransform::Of(main)->Stretch();
        auto* panelMain = main->AddComponent<PanelMain>();
        // World is the parent of both the spawn point and the clouds, so when SetUI moves
        // chickenPos to z -6 or -4.5, the skin on show moves with it.
        panelMain->chickenPos = world;
        // A bare object with no NativeAdsUI on it: the tests look only at whether the area is
        // active.
        engine::GameObject* native = engine::GameObject::Create("Native", main);
        engine::RectTransform::Of(native);
        panelMain->SetNative(native);
        engine::GameObject* cover = engine::GameObject::Create("ShopCover", main);
        cover->SetActive(false);
        panelMain->SetShopCover(cover);

        engine::GameObject* list = engine::GameObject::Create("PanelGameSelect", home.Canvas);
        engine::RectTransform::Of(list)->Stretch();
        auto* select = list->AddComponent<PanelGameSelect>();
        engine::GameObject* view = engine::GameObject::Create("ScrollView", list);
        engine::RectTransform::Of(view)->Stretch();
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        engine::GameObject* content = engine::GameObject::Create("Content", view);
        // Entries and native units become children of this object, and ListChildren reads them
        // back from it in order.
        scroll->SetContent(engine::RectTransform::Of(content));
        select->SetMiniGameScrollView(scroll);
        select->SetMiniGameUIPrefab("H_Entry");
        select->SetNativeAdPrefab("H_Native");
        list->SetActive(false);

        BuildShop(home.Canvas);
        engine::GameObject* unlock = engine::GameObject::Create("PanelUnlockSkin", home.Canvas);
        engine::RectTransform::Of(unlock)->Stretch();
        unlock->AddComponent<PanelUnlockSkin>();
        unlock->SetActive(false);
        return home;
    }

    // Builds the shop and leaves it closed. The local ui helper also stretches each object over
    // its parent, unlike the one in RegisterHomeTestTemplates.
    static void BuildShop(engine::GameObject* canvas) {
        auto ui = [](const char* name, engine::GameObject* parent) {
            engine::GameObject* object = engine::GameObject::Create(name, parent);
            engine::RectTransform::Of(object)->Stretch();
            return object;
        };
        engine::GameObject* root = ui("PanelShop", canvas);
        auto* shop = root->AddComponent<PanelShop>();
        engine::GameObject* show = ui("ScrollViewShowSkin", root);
        shop->SetScrollViewShowSkin(show);
        auto* snap = ui("Viewport", show)->AddComponent<engine::HorizontalScrollSnap>();
        // Equal to the width of 600 that H_ShopItem gives an entry; change the two together.
        snap->Spacing = 600.0f;
        snap->SetContent(engine::RectTransform::Of(engine::GameObject::Create("Content", snap->GetGameObject())));
        shop->SetScrollSnap(snap);
        shop->SetSkinItemPrefab("H_ShopItem");
        engine::GameObject* purchase = ui("ButtonsPurchase", root);
        shop->SetButtonsPurchase(purchase);
        // The price sits inside ButtonsPurchase, so hiding the purchase buttons hides it too.
        shop->SetPriceTxt(ui("Price", purchase)->AddComponent<engine::Text>());
        shop->SetButtonEquip(ui("ButtonEquip", root));
        shop->SetButtonEquiped(ui("ButtonEquiped", root));
        // The arrows are children of the carousel view, so they shrink with it when the shop lays
        // it out at scale 0.6.
        shop->SetButtonNextItem(ui("ButtonNextItem", show));
        shop->SetButtonPrevItem(ui("ButtonPrevItem", show));
        shop->SetNative(ui("Native", root));
        shop->SetStateTxt(ui("State", root)->AddComponent<engine::Text>());
        root->SetActive(false);
    }

    /// Opens the home scene and runs its first frames.
    void OpenHome() {
        // The load is asynchronous, so nothing of the new scene may be read until frames have run.
        // A second call builds a new scene: panels, entries and other pointers taken from an
        // earlier visit must be fetched again.
        engine::SceneManager::LoadSceneAsync("H_Home", engine::LoadSceneMode::Single);
        Rt().StepFrames(3);
    }

    // Needs an open home scene, since it goes through UIManager::Instance().
    PanelGameSelect* List() const { return UIManager::Instance()->Get<PanelGameSelect>(); }
    PanelGameSelect* OpenList() {
        PanelGameSelect* list = List();
        list->ShowImmediate();
        Rt().StepFrames(1);
        return list;
    }
    /// Children of the list's content, in order.
    std::vector<engine::GameObject*> ListChildren() const {
        std::vector<engine::GameObject*> out;
        // The raw pointers are borrowed from the children's owners, so use them only while this
        // list stands.
        for (const auto& child : List()->MiniGameScrollView()->Content()->GetGameObject()->Children())
            out.push_back(child.get());
        return out;
    }
    /// Lets the advert policy show the loaded interstitial.
    void ReadyInterstitial() {
        // The flag is static, so it is not tied to the panel that Global holds. A test that leaves
        // it alone gets no interstitial, and its clicks take effect at once.
        PanelRating::SetIsCallShowRate(true);
        Rt().StepSeconds(1.0f);
    }

    std::shared_ptr<MiniGameContainerSO> Catalog;
    std::shared_ptr<SkinInfoSO> Skins;
    GlobalObject* Global = nullptr;
    DataManager* Data = nullptr;
    GameManager* Game = nullptr;
    // Its pointers are null until the first OpenHome.
    HomeScene Home;
};

}  // namespace hometest
