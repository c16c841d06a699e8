// The services over scripted doubles, the persistent objects (scene loader, rating panel,
// skin renderer, game and data managers with a five-skin catalog) and a mini-game scene
// whose UIManager holds the win, lose and unlock panels, hidden, beside a running game.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Save/SaveStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/PersistentObjectsTestKit.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/MiniGames/MiniGameTestKit.h"
#include "GameAsset/Other/GlobalObject.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/Skin/SkinRenderer.h"
#include "GameAsset/UI/MiniGame/PanelLose/PanelLose.h"
#include "GameAsset/UI/MiniGame/PanelWin/PanelWin.h"
#include "GameAsset/UI/MiniGame/SkinInfoUI/SkinInfoUI.h"
#include "GameAsset/UI/MiniGame/UnlockSkinGroup/UnlockSkinGroup.h"
#include "GameAsset/UI/PanelUnlockSkin/PanelUnlockSkin.h"
#include "GameAsset/Util/Static.h"
#include "Korvo3rd/Adjust/AdjustManager.h"
#include "Korvo3rd/Ads/AdmobManager.h"
#include "Korvo3rd/Ads/AdsManager.h"
#include "Korvo3rd/RatingKorvo/PanelRating.h"
#include "Korvo3rd/ServicesFixture.h"
#include "MyLib/UI/PanelAnimations/PanelAnimations.h"
#include "MyLib/UI/UIManager/UIManager.h"
#include "MyLib/Util/LoadSceneManager.h"

namespace results_test {

// The two arrays pair up by position, so HOME leads to ResultTest_Home and MINI_GAME to
// ResultTest_MiniGame. Both scene names must match the ones SetUp() registers.
inline constexpr const char* kScenes = R"({"_sceneDictionary": {"keyData": ["HOME", "MINI_GAME"],
  "valueData": [{"SceneName": "ResultTest_Home"}, {"SceneName": "ResultTest_MiniGame"}]}})";

// One line of the test catalog. SetUp() turns it into a SkinInfo and makes the prefab name from
// Id, so ids must be distinct.
struct SkinRow {
    int Id;
    const char* Name;
    int Price;
    bool DefaultUnlock;
};
/// Skin 0 is free from the start; the other four are for sale or to unlock.
inline const std::vector<SkinRow> kSkins = {{0, "Classic", 0, true},
                                            {1, "Crown", 1500, false},
                                            {2, "Shades", 300, false},
                                            {3, "Pirate", 500, false},
                                            {4, "Ninja", 100, false}};

// Creates the object under its parent and calls RectTransform::Of for its effect alone, since the
// result is dropped. Going through this helper treats the panel parts alike.
inline engine::GameObject* Child(engine::GameObject* parent, const char* name) {
    auto* object = engine::GameObject::Create(name, parent);
    engine::RectTransform::Of(object);
    return object;
}
// Returns the new component rather than its object, so that the caller can pass it straight to a
// setter. Where the object itself is needed as a parent, callers go back through GetGameObject().
template <typename T>
T* ChildWith(engine::GameObject* parent, const char* name) {
    return Child(parent, name)->AddComponent<T>();
}

/// A skin card with all of its fields, as the content builder wires it.
inline SkinInfoUI* BuildCard(engine::GameObject* parent, const char* name) {
    auto* object = Child(parent, name);
    auto* card = object->AddComponent<SkinInfoUI>();
    card->SetPreview(ChildWith<engine::Image>(object, "Preview"));
    card->SetSkinNameTxt(ChildWith<engine::Text>(object, "Name"));
    auto* buy = ChildWith<engine::Button>(object, "BtPurchase");
    // The lambda holds a plain pointer to the card. That works because the button is a child of
    // the card's own object.
    buy->Bind("SkinInfoUI/OnClickBuy", card, [card] { card->OnClickBuy(); });
    card->SetBtPurchase(buy);
    // The price sits under the buy button, as the caption does under the unlock button and the
    // percentage under the fill image. Hiding one of those parents therefore hides its text as
    // well, whatever the text's own active flag says.
    card->SetPriceTxt(ChildWith<engine::Text>(buy->GetGameObject(), "Price"));
    auto* get = ChildWith<engine::Button>(object, "BtUnlock");
    get->Bind("SkinInfoUI/OnClickGet", card, [card] { card->OnClickGet(); });
    card->SetBtUnlock(get);
    card->SetUnlockBtTxt(ChildWith<engine::Text>(get->GetGameObject(), "Caption"));
    auto* fill = ChildWith<engine::Image>(object, "Fill");
    card->SetFillProgress(fill);
    card->SetProgressTxt(ChildWith<engine::Text>(fill->GetGameObject(), "Percent"));
    return card;
}

/// Whether the panels show and hide through the shared pop animation, as in the game.
inline bool AnimatedPanels = false;

/// The mini-game scene's result panels under a UIManager, built hidden.
inline void BuildResultPanels() {
    // The UIManager comes first because the three panels are made as its children, and the
    // fixture's accessors later ask it for them by type.
    auto* ui = engine::GameObject::Create("UIManager");
    ui->AddComponent<UIManager>();

    auto* winObject = Child(ui, "PanelWin");
    auto* win = winObject->AddComponent<PanelWin>();
    // The rewards, the X3 button and the skin offer go inside MainContent, while the continue
    // button and the native area hang directly from the panel.
    auto* content = Child(winObject, "MainContent");
    win->SetMainContent(content);
    win->SetCoinRewardTxt(ChildWith<engine::Text>(content, "Reward"));
    win->SetCoinRewardX3Txt(ChildWith<engine::Text>(content, "RewardX3"));
    auto* x3 = ChildWith<engine::Button>(content, "BtX3");
    x3->Bind("PanelWin/OnClickX3Reward", win, [win] { win->OnClickX3Reward(); });
    win->SetBtX3Reward(x3);
    win->SetX3Icon(Child(x3->GetGameObject(), "X3Icon"));
    // Both cards come from the same builder and carry both buttons. Which button shows is settled
    // when the group fills the cards, and the tests check that choice.
    auto* group = Child(content, "UnlockSkinGroup")->AddComponent<UnlockSkinGroup>();
    group->SetPurchaseSkin(BuildCard(group->GetGameObject(), "PurchaseCard"));
    group->SetUnlockSkin(BuildCard(group->GetGameObject(), "UnlockCard"));
    auto* next = ChildWith<engine::Button>(winObject, "BtnContinue");
    next->Bind("PanelWin/OnClickContinue", win, [win] { win->OnClickContinue(); });
    win->SetBtnContinue(next->GetGameObject());
    win->SetNative(Child(winObject, "Native"));
    // The flag is read while the scene is being built, so a test has to set it before Start()
    // loads the scene. It is a global, so a changed value stays for later tests in the same
    // process until it is set back. The name passed here has to match the child made above.
    if (AnimatedPanels) PanelAnimations::Attach(win, PanelAnimation::Pop, "MainContent");
    // Hidden after its fields are wired, so that a test which later finds the panel active knows
    // the game flow opened it.
    winObject->SetActive(false);

    auto* loseObject = Child(ui, "PanelLose");
    auto* lose = loseObject->AddComponent<PanelLose>();
    lose->SetNative(Child(loseObject, "Native"));
    if (AnimatedPanels) PanelAnimations::Attach(lose, PanelAnimation::Pop);
    loseObject->SetActive(false);

    auto* unlockObject = Child(ui, "PanelUnlockSkin");
    auto* unlock = unlockObject->AddComponent<PanelUnlockSkin>();
    unlock->SetLight(Child(unlockObject, "Light"));
    auto* skin = Child(unlockObject, "Skin");
    skin->AddComponent<engine::RawImage>();
    unlock->SetSkin(skin);
    unlock->SetNative(Child(unlockObject, "Native"));
    unlockObject->SetActive(false);
}

// Splits the preparation in two. SetUp() registers templates and scenes and builds the catalogs,
// but loads nothing. Start() then boots the services, creates the persistent objects and loads the
// mini-game scene. A test calls Start() first, adjusts saved ids, progress or unlocked skins, and
// then wins or loses. The accessors below reach into the live scene, so they are of use once
// Start() has run.
class ResultPanelsTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        std::vector<MiniGameInfo> games;
        for (MiniGameMode mode : {MiniGameMode::TUG_OF_WAR, MiniGameMode::HOPSCOTCH}) {
            const std::string name = std::string("ResultTest_") + ToString(mode);
            // The template name is the link between a catalog entry and its controller, so the
            // same string goes to Register and to the MiniGameInfo below. Both modes get the same
            // test controller.
            engine::Templates::Register(name, [](engine::GameObject& root) {
                root.AddComponent<TestMiniGameController>()->Configure(60.0f, true, true);
            });
            // The first title turns up again in the analytics names that the tests count, such as
            // game_Tug_of_war_free.
            games.emplace_back(mode, mode == MiniGameMode::TUG_OF_WAR ? "Tug of war" : "Glass bridge", "",
                               name);
        }
        games_ = std::make_shared<MiniGameContainerSO>(std::move(games));
        std::vector<SkinInfo> skins;
        for (const SkinRow& row : kSkins) {
            const std::string prefab = "ResultTest_Skin_" + std::to_string(row.Id);
            engine::Templates::Register(
                prefab, [](engine::GameObject& root) { root.AddComponent<CharacterAnimController>(); });
            // For example, row 3 becomes the skin "Pirate" with prefab ResultTest_Skin_3, price
            // 500 and locked at the start.
            skins.emplace_back(row.Id, row.Name, prefab, row.Price, row.DefaultUnlock);
        }
        skins_ = std::make_shared<SkinInfoSO>(std::move(skins), "ResultTest skins");

        engine::SceneManager::RegisterScene(
            "ResultTest_Home", [](engine::Scene&) { engine::GameObject::Create("HomeManager"); });
        // This body runs when the scene is loaded, not here, so the panels are built inside
        // Start().
        engine::SceneManager::RegisterScene("ResultTest_MiniGame", [](engine::Scene&) {
            engine::GameObject::Create("GamePlayManager")->AddComponent<GamePlayManager>();
            BuildResultPanels();
        });
    }

    /// Boots the services with rewarded adverts that grant, opens the mini-game scene with
    /// "Tug of war" selected, and waits for the game's first frames.
    void Start(bool organic = true, int rewardedAdverts = 8) {
        // Set before the boot and again after the first second has been stepped, so that the value
        // the test asked for is in force when its body continues.
        AdjustManager::SetIsUserOrganic(organic);
        Boot();
        // One more load than shows is scripted: one for the first advert and one for the reload
        // after each show. The default of 8 gives 9 loads and 8 rewards, while 0 gives one load
        // and no scripted reward.
        for (int i = 0; i < rewardedAdverts + 1; ++i)
            Mediation->NextLoad(Format::Rewarded, pd::LoadOutcome::Ready);
        for (int i = 0; i < rewardedAdverts; ++i)
            Mediation->NextShow(Format::Rewarded, pd::ShowOutcome::Rewarded);

        // The global object stays inactive until the rating panel and skin renderer are made and
        // assigned, so both fields are filled by the time it is activated.
        GlobalObject* globalObject = AddInactiveGlobalObject(kScenes);
        engine::GameObject* global = globalObject->GetGameObject();
        Rating = engine::GameObject::Create("PanelRating", global)->AddComponent<PanelRating>();
        globalObject->SetPanelRating(Rating);
        Renderer = engine::GameObject::Create("SkinRenderer", global)->AddComponent<SkinRenderer>();
        globalObject->SetSkinRenderer(Renderer);
        global->SetActive(true);

        // The same order matters here: the skin catalog has to be in place before the data manager
        // becomes active.
        auto* dataObject = engine::GameObject::Create("DataManager");
        dataObject->SetActive(false);
        dataObject->AddComponent<DataManager>()->SetSkinInfoSO(skins_);
        dataObject->SetActive(true);

        AddTestGameManager(games_, MiniGameMode::TUG_OF_WAR);

        // Loaded last, so that the global object, the data manager and the game manager with its
        // selected mode already exist when the scene's own objects are created.
        engine::SceneManager::LoadScene("ResultTest_MiniGame");
        Rt().StepSeconds(1.0f);  // consent, services start, first loads, the game's first frames
        AdjustManager::SetIsUserOrganic(organic);  // as the attribution service answered
        ASSERT_TRUE(Game());
    }

    // Gives null when there is no GamePlayManager, which lets Start() assert on the result instead
    // of crashing.
    TestMiniGameController* Game() const {
        GamePlayManager* play = GamePlayManager::Instance();
        return play ? play->GetGameController<TestMiniGameController>() : nullptr;
    }
    PanelWin* Win() const { return UIManager::Instance()->Get<PanelWin>(); }
    PanelLose* Lose() const { return UIManager::Instance()->Get<PanelLose>(); }
    PanelUnlockSkin* Unlock() const { return UIManager::Instance()->Get<PanelUnlockSkin>(); }
    // The true argument includes inactive objects. Without it the group could not be found while
    // the win panel is closed or when the group has hidden itself.
    UnlockSkinGroup* Group() const {
        return Win()->GetGameObject()->GetComponentInChildren<UnlockSkinGroup>(true);
    }
    SkinInfoUI* PurchaseCard() const { return Group()->PurchaseSkin(); }
    SkinInfoUI* UnlockCard() const { return Group()->UnlockSkin(); }
    // Asks whether the object is really visible, with its parents active too. ShownSelf() reads
    // just the object's own flag, so a card can pass that test while its panel is closed. A null
    // component counts as not shown in both.
    static bool Shown(const engine::Component* c) { return c && c->GetGameObject()->ActiveInHierarchy(); }
    static bool ShownSelf(const engine::Component* c) { return c && c->GetGameObject()->ActiveSelf(); }

    int Coins() const { return DataManager::Instance()->CurrencyData()->Coin(); }
    // UpdateCoin takes a change, not a total, so the difference is passed. With 100 coins,
    // SetCoins(300) adds 200 and SetCoins(99) adds -1.
    void SetCoins(int coins) {
        CurrencyData* currency = DataManager::Instance()->CurrencyData();
        currency->UpdateCoin(coins - currency->Coin(), 0.0f);
    }
    const SkinInfo* Skin(int id) const { return skins_->GetSkin(id); }
    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene()->Name(); }
    size_t EventCount(const std::string& name) const { return Analytics->Named(name).size(); }

    /// Wins the running game and waits for the win panel (2.5 s of game time).
    void WinAndWait() {
        // The 2.6 s leaves a small margin beyond the panel's 2.5 s delay.
        Game()->GameWin();
        Rt().StepSeconds(2.6f);
    }
    void LoseAndWait() {
        Game()->GameLose();
        Rt().StepSeconds(2.6f);
    }
    /// Closes the win panel and reopens it, as the next win would.
    void ReopenWin() {
        // Showing the panel is what moves the skin offer on by a third, so further wins can be
        // played out without running another game. No coins or counters from GameWin() are
        // involved.
        Win()->Hide();
        Win()->Show();
        Rt().StepFrames(1);
    }
    /// A rewarded advert requested and watched to its reward.
    void WatchRewarded(const std::function<void()>& request) {
        // Takes the request as a callable, so that a test can pass whichever button handler it
        // wants. The two seconds that follow let the scripted advert play and its reward arrive.
        request();
        Rt().StepSeconds(2.0f);
    }

    std::shared_ptr<MiniGameContainerSO> games_;
    std::shared_ptr<SkinInfoSO> skins_;
    // Rating and Renderer are set in Start() and point at components of engine objects, so the
    // fixture does not delete them.
    PanelRating* Rating = nullptr;
    SkinRenderer* Renderer = nullptr;
};

}  // namespace results_test
