#include "Content/UI/Home/HomeUI.h"

#include "Content/UI/Home/GamePreviews.h"
#include "Content/UI/Home/HomeStyle.h"
#include "Content/UI/Home/HomeWorld.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "GameAsset/UI/Home/GameSelect/MiniGameUIItem.h"
#include "GameAsset/UI/Home/GameSelect/PanelGameSelect.h"
#include "GameAsset/UI/Home/PanelMain.h"
#include "Korvo3rd/Ads/Native/NativeAdsUI.h"
#include "MyLib/UI/UIManager/UIManager.h"

namespace content {
namespace {

using engine::GameObject;
using glm::vec2;
using glm::vec4;
using namespace content::home;

constexpr vec2 kEntrySize{960.0f, 330.0f};
constexpr vec2 kNativeSize{960.0f, 230.0f};

void BuildEntry(GameObject* root) {
    engine::RectTransform::Of(root)->Place({0.5f, 1.0f}, {0.0f, 0.0f}, kEntrySize);
    auto* item = root->AddComponent<MiniGameUIItem>();
    Box(root, kWhite);
    auto* button = root->AddComponent<engine::Button>();
    button->Bind("MiniGameUIItem/OnClickMe", item, [item] { item->OnClickMe(); });

    GameObject* frame = Element(root, "PreviewFrame", {0.0f, 0.5f}, {24.0f, 0.0f}, {500.0f, 282.0f});
    Box(frame, {0.88f, 0.90f, 0.96f, 1.0f})->SetRaycastTarget(false);
    GameObject* preview = Element(frame, "Preview", {0.5f, 0.5f}, {0.0f, 0.0f}, {488.0f, 270.0f});
    auto* previewImage = preview->AddComponent<engine::Image>();
    previewImage->SetRaycastTarget(false);
    item->SetGamePreview(previewImage);

    GameObject* caption = Element(frame, "Caption", {0.5f, 0.0f}, {0.0f, 6.0f}, {488.0f, 78.0f});
    Box(caption, {0.10f, 0.12f, 0.24f, 0.72f})->SetRaycastTarget(false);
    item->SetGameNameTxt(Label(Fill(caption, "GameName"), "", 44.0f, kWhite, false));

    auto stat = [&](const char* name, const char* title, float y, const vec4& color) {
        GameObject* row = Element(root, name, {1.0f, 0.5f}, {-40.0f, y}, {380.0f, 84.0f});
        Box(row, color)->SetRaycastTarget(false);
        engine::Text* heading = Label(Element(row, "Title", {0.0f, 0.5f}, {24.0f, 0.0f}, {200.0f, 84.0f}), title, 40.0f,
                                      kWhite, false);
        heading->SetAlignment(engine::TextAnchor::MiddleLeft);
        engine::Text* count =
            Label(Element(row, "Count", {1.0f, 0.5f}, {-24.0f, 0.0f}, {140.0f, 84.0f}), "0", 52.0f, kWhite, false);
        count->SetAlignment(engine::TextAnchor::MiddleRight);
        return count;
    };
    item->SetWinCountTxt(stat("Wins", "Wins", 86.0f, kGreen));
    item->SetLoseCountTxt(stat("Losses", "Losses", -14.0f, kRed));
    GameObject* play = Element(root, "PlayBadge", {1.0f, 0.5f}, {-40.0f, -110.0f}, {380.0f, 76.0f});
    Box(play, kOrange)->SetRaycastTarget(false);
    Label(Fill(play, "Label"), "PLAY  >", 42.0f, kWhite);
}

void BuildListNative(GameObject* root) {
    engine::RectTransform::Of(root)->Place({0.5f, 1.0f}, {0.0f, 0.0f}, kNativeSize);
    root->AddComponent<NativeAdsUI>();
    Box(root, {1.0f, 0.97f, 0.86f, 1.0f});
    GameObject* badge = Element(root, "AdBadge", {0.0f, 1.0f}, {24.0f, -20.0f}, {96.0f, 56.0f});
    Box(badge, kOrange)->SetRaycastTarget(false);
    Label(Fill(badge, "Label"), "AD", 34.0f, kWhite, false);
    GameObject* icon = Element(root, "Icon", {0.0f, 0.5f}, {150.0f, -10.0f}, {150.0f, 150.0f});
    Box(icon, {0.86f, 0.88f, 0.95f, 1.0f})->SetRaycastTarget(false);
    engine::Text* headline =
        Label(Element(root, "Headline", {0.0f, 0.5f}, {330.0f, 30.0f}, {580.0f, 70.0f}), "Sponsored", 44.0f, kInk, false);
    headline->SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::Text* loading = Label(Element(root, "Loading", {0.0f, 0.5f}, {330.0f, -40.0f}, {580.0f, 60.0f}),
                                  "Loading...", 34.0f, {0.45f, 0.48f, 0.60f, 1.0f}, false);
    loading->SetAlignment(engine::TextAnchor::MiddleLeft);
}

}  // namespace

void RegisterHomeTemplates() {
    if (!engine::Templates::Exists(kMiniGameUIItemTemplate)) {
        engine::Templates::Register(kMiniGameUIItemTemplate, [](GameObject& root) { BuildEntry(&root); });
    }
    if (!engine::Templates::Exists(kListNativeAdTemplate)) {
        engine::Templates::Register(kListNativeAdTemplate, [](GameObject& root) { BuildListNative(&root); });
    }
}

GameObject* BuildHomeCanvas() {
    GameObject* canvas = GameObject::Create("HomeCanvas");
    engine::RectTransform::Of(canvas);
    canvas->AddComponent<engine::Canvas>()->SetMatchWidthOrHeight(0.5f);
    canvas->AddComponent<UIManager>();
    return canvas;
}

PanelMain* BuildPanelMain(GameObject* canvas, const HomeWorld& world) {
    GameObject* root = Fill(canvas, "PanelMain");
    auto* panel = root->AddComponent<PanelMain>();
    panel->chickenPos = world.ChickenPos;

    GameObject* title = Element(root, "Title", {0.5f, 1.0f}, {0.0f, -250.0f}, {1000.0f, 200.0f});
    engine::Text* titleText = Label(title, "Feather", 170.0f, kWhite);
    titleText->OutlineWidth = 10.0f;
    titleText->OutlineColor = {0.95f, 0.45f, 0.10f, 1.0f};
    Label(Element(root, "Tagline", {0.5f, 1.0f}, {0.0f, -400.0f}, {1000.0f, 80.0f}), "Party games for one brave chicken",
          46.0f, kWhite);

    PillButton(root, "ButtonSetting", {0.0f, 1.0f}, {40.0f, -60.0f}, {300.0f, 120.0f}, kBlue, "Settings",
               "PanelMain/OnClickOpenSetting", panel, [panel] { panel->OnClickOpenSetting(); });

    // The native advert area between the chicken and the buttons (non-organic users).
    GameObject* native = GameObject::Create("Native", root);
    BuildListNative(native);
    engine::RectTransform::Of(native)->Place({0.5f, 0.0f}, {0.0f, 700.0f}, kNativeSize);
    panel->SetNative(native);

    PillButton(root, "ButtonQuickPlay", {0.5f, 0.0f}, {0.0f, 420.0f}, {820.0f, 220.0f}, kGreen, "PLAY",
               "PanelMain/OnClickQuickPlay", panel, [panel] { panel->OnClickQuickPlay(); });
    PillButton(root, "ButtonGameSelect", {0.5f, 0.0f}, {-255.0f, 170.0f}, {480.0f, 170.0f}, kOrange, "Games",
               "PanelMain/OnClickOpenGameSelect", panel, [panel] { panel->OnClickOpenGameSelect(); });
    engine::Button* shop =
        PillButton(root, "ButtonShop", {1.0f, 1.0f}, {-40.0f, -220.0f}, {300.0f, 120.0f}, kPink, "Shop",
                   "PanelMain/OnClickOpenShop", panel, [panel] { panel->OnClickOpenShop(); });
    panel->SetBtnShop(shop);
    // Organic users have no native area, so the shop takes the big place beside the games.
    GameObject* shopPlace = Element(root, "ShopPosOrganic", {0.5f, 0.0f}, {255.0f, 170.0f}, {480.0f, 170.0f});
    panel->SetBtnShopPos(&shopPlace->GetTransform());
    engine::RectTransform::Of(shop->GetGameObject())->SetSizeDelta({480.0f, 170.0f});

    GameObject* cover = Fill(root, "ShopCover");
    Box(cover, {0.10f, 0.12f, 0.24f, 0.55f}, false);
    cover->SetActive(false);
    panel->SetShopCover(cover);
    return panel;
}

PanelGameSelect* BuildPanelGameSelect(GameObject* canvas) {
    GameObject* root = Fill(canvas, "PanelGameSelect");
    auto* panel = root->AddComponent<PanelGameSelect>();
    Box(root, {0.10f, 0.14f, 0.30f, 0.55f}, false);

    GameObject* sheet = Element(root, "Sheet", {0.5f, 0.5f}, {0.0f, -40.0f}, {1020.0f, 1700.0f});
    Box(sheet, {0.93f, 0.96f, 1.0f, 1.0f});
    GameObject* header = Element(sheet, "Header", {0.5f, 1.0f}, {0.0f, 0.0f}, {1020.0f, 190.0f});
    Box(header, kBlue)->SetRaycastTarget(false);
    Label(Fill(header, "Title"), "Choose a game", 78.0f, kWhite);
    PillButton(sheet, "ButtonClose", {1.0f, 1.0f}, {24.0f, 44.0f}, {140.0f, 140.0f}, kRed, "X",
               "PanelGameSelect/OnClickClose", panel, [panel] { panel->OnClickClose(); });
    PillButton(sheet, "ButtonSetting", {0.0f, 1.0f}, {-24.0f, 44.0f}, {140.0f, 140.0f}, kOrange, "=",
               "PanelGameSelect/OnClickSetting", panel, [panel] { panel->OnClickSetting(); });

    GameObject* viewport = Element(sheet, "ScrollView", {0.5f, 0.0f}, {0.0f, 20.0f}, {1000.0f, 1480.0f});
    viewport->AddComponent<engine::RectMask2D>();
    Box(viewport, glm::vec4(0.0f), false);  // catches drags between the entries
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    GameObject* content = GameObject::Create("Content", viewport);
    auto* contentRect = engine::RectTransform::Of(content);
    contentRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    contentRect->SetPivot({0.5f, 1.0f});
    contentRect->SetSizeDelta({0.0f, 0.0f});
    scroll->SetContent(contentRect);
    panel->SetMiniGameScrollView(scroll);
    panel->SetMiniGameUIPrefab(kMiniGameUIItemTemplate);
    panel->SetNativeAdPrefab(kListNativeAdTemplate);
    root->SetActive(false);
    return panel;
}

}  // namespace content
