#include "Content/UI/Shop/ShopUI.h"

#include <glm/glm.hpp>
#include <string>

#include "Content/UI/Coins/CoinBoardBuilder.h"
#include "Content/UI/Home/HomeUI.h"
#include "Content/UI/Kit/UIKit.h"
#include "Content/UI/Result/ResultSprites.h"
#include "Content/UI/Shop/ShopSprites.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/HorizontalScrollSnap.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "GameAsset/Skin/SkinRenderer.h"
#include "GameAsset/UI/CoinBoard.h"
#include "GameAsset/UI/Home/Shop/PanelShop.h"
#include "GameAsset/UI/Home/Shop/SkinItemUI.h"
#include "MyLib/UI/PanelAnimations/PanelAnimations.h"

namespace content {
namespace {

using engine::GameObject;
using glm::vec2;
using glm::vec4;
namespace ui = content::ui;

constexpr vec2 kCenter{0.5f, 0.5f};
constexpr vec2 kTop{0.5f, 1.0f};
constexpr vec2 kBottom{0.5f, 0.0f};
const vec4 kRoom{0.42f, 0.70f, 0.98f, 1.0f};
const vec4 kFloor{0.33f, 0.58f, 0.92f, 1.0f};
const vec4 kOrange{1.0f, 0.58f, 0.16f, 1.0f};
const vec4 kGoldStand{1.0f, 0.80f, 0.25f, 0.95f};
const vec4 kPlainStand{1.0f, 1.0f, 1.0f, 0.55f};

constexpr vec2 kEntrySize{620.0f, 820.0f};
constexpr vec2 kPictureSize{560.0f, 640.0f};
// Stages sit in a row far below every scene (the skin renderer and the icon booth are
// higher up), apart enough that no entry's camera sees its neighbour.
constexpr float kStageSpacing = 12.0f;
const glm::vec3 kFirstStage{0.0f, -3000.0f, 0.0f};

engine::Image* Picture(GameObject* parent, const std::string& name, const engine::Sprite& sprite, vec2 anchor,
                       vec2 position, vec2 size, const vec4& color = ui::kWhite) {
    auto* image = ui::Element(parent, name, anchor, position, size)->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

engine::Text* CaptionOf(engine::Button* button) {
    engine::Transform* label = button->GetGameObject()->GetTransform().Find("Label");
    return label ? label->GetGameObject()->GetComponent<engine::Text>() : nullptr;
}

void Recolor(engine::Button* button, const vec4& color) {
    if (engine::Graphic* face = button->TargetGraphic()) face->SetColor(color);
    if (engine::Transform* lip = button->GetGameObject()->GetTransform().Find("Lip")) {
        if (auto* image = lip->GetGameObject()->GetComponent<engine::Image>()) {
            image->SetColor({glm::vec3(color) * 0.7f, 1.0f});
        }
    }
}

/// Moves a button's caption right, to make room for an icon on its left.
void ShiftCaption(engine::Button* button, float x) {
    if (engine::Text* caption = CaptionOf(button)) {
        if (auto* rect = engine::RectTransform::Find(caption->GetGameObject()))
            rect->SetAnchoredPosition({x, 0});
    }
}

/// The entry's stage: the stand the chicken turns on, and the camera that films it.
GameObject* BuildStage(SkinItemUI* item) {
    static int slot = 0;
    GameObject* stage = GameObject::Create("ShopStage_" + std::to_string(slot));
    stage->GetTransform().SetPosition(kFirstStage +
                                      glm::vec3(kStageSpacing * static_cast<float>(slot++), 0, 0));
    // Turned with the light, the camera (looking along the stage's +z) sees the lit side.
    stage->GetTransform().SetEulerAngles({0.0f, SkinRenderer::LightYaw(), 0.0f});
    GameObject* stand = GameObject::Create("ChickenPos", stage);
    item->SetChickenPos(&stand->GetTransform());

    GameObject* eye = GameObject::Create("Camera", stage);
    engine::Transform& t = eye->GetTransform();
    // Framed from the feet to the top of the tallest hat, the chicken filling the picture.
    t.SetLocalPosition({0.0f, 1.0f, -3.3f});
    t.LookAt(stage->GetTransform().Position() + glm::vec3(0.0f, 0.66f, 0.0f));
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->FieldOfView = 30.0f;
    camera->NearClipPlane = 0.1f;
    camera->FarClipPlane = 20.0f;
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    // Transparent: the entry's stand and the room show around the chicken.
    camera->BackgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
    camera->CullingMask = SkinRenderer::kPreviewMask;
    camera->Depth = -4.0f;
    item->SetCamera(camera);
    stage->SetLayerRecursively(SkinRenderer::kPreviewLayer);
    // Nothing is filmed until the entry comes into view.
    stage->SetActive(false);
    // A root made while the entry is instantiated into a running scene wakes with the entry;
    // in a scene still being built, the scene's activation wakes it.
    if (stage->GetScene() && stage->GetScene()->IsLoaded()) engine::Runtime::Current().DeferGoLive(stage);
    return stage;
}

void BuildEntry(GameObject* root) {
    engine::RectTransform::Of(root)->Place(kCenter, {0.0f, 0.0f}, kEntrySize);
    auto* item = root->AddComponent<SkinItemUI>();
    // The first child is the visual the carousel shrinks and hides.
    GameObject* visual = ui::Fill(root, "Visual");
    Picture(visual, "Glow", result::RaysSprite(), kCenter, {0.0f, 60.0f}, {700.0f, 700.0f},
            {1.0f, 1.0f, 1.0f, 0.22f});
    engine::Image* plain = Picture(visual, "Unequip", shop::StandSprite(), kBottom, {0.0f, 70.0f},
                                   {480.0f, 150.0f}, kPlainStand);
    plain->SetPreserveAspect(false);
    item->SetUnequip(plain->GetGameObject());

    GameObject* equipped = ui::Fill(visual, "Equiped");
    engine::Image* gold =
        Picture(equipped, "Stand", shop::StandSprite(), kBottom, {0.0f, 70.0f}, {520.0f, 160.0f}, kGoldStand);
    gold->SetPreserveAspect(false);
    // A plaque on the front of the gold stand: above the chicken it ran into the shop title.
    GameObject* ribbon = ui::Element(equipped, "Ribbon", kBottom, {0.0f, 20.0f}, {330.0f, 80.0f});
    ui::RoundedBox(ribbon, ui::kGreen)->SetRaycastTarget(false);
    ui::Label(ui::Fill(ribbon, "Label"), "EQUIPPED", 44.0f, ui::kWhite, true);
    item->SetEquiped(equipped);

    auto* view =
        ui::Element(visual, "View", kBottom, {0.0f, 90.0f}, kPictureSize)->AddComponent<engine::RawImage>();
    view->SetRaycastTarget(false);
    view->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    item->SetView(view);
    item->PictureSize = {448, 512};

    GameObject* lock = ui::Element(visual, "Lock", {1.0f, 1.0f}, {-40.0f, -90.0f}, {150.0f, 150.0f});
    Picture(lock, "Disc", ui::CircleSprite(), kCenter, {0.0f, 0.0f}, {150.0f, 150.0f}, ui::kInk);
    Picture(lock, "Padlock", shop::PadlockSprite(), kCenter, {0.0f, 4.0f}, {92.0f, 92.0f}, ui::kGold);
    item->SetLock(lock);

    item->SetStage(BuildStage(item));
}

/// An arrow key beside the carousel: a round button with a chevron, turned for left.
engine::Button* Arrow(GameObject* parent, const char* name, float x, bool left, const char* handler,
                      PanelShop* panel, std::function<void()> onClick) {
    engine::Button* button =
        ui::MakeButton(parent, name, kCenter, {x, 40.0f}, {150.0f, 150.0f}, ui::ButtonStyle::IconRound, "",
                       handler, panel, std::move(onClick));
    engine::Image* chevron = Picture(button->GetGameObject(), "Chevron", shop::ChevronSprite(), kCenter,
                                     {left ? -6.0f : 6.0f, 4.0f}, {84.0f, 84.0f}, ui::kInk);
    if (left) chevron->GetGameObject()->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    return button;
}

}  // namespace

void RegisterShopTemplates() {
    if (!engine::Templates::Exists(kSkinItemUITemplate)) {
        engine::Templates::Register(kSkinItemUITemplate, [](GameObject& root) { BuildEntry(&root); });
    }
}

PanelShop* BuildPanelShop(GameObject* canvas) {
    RegisterShopTemplates();
    GameObject* root = ui::Fill(canvas, "PanelShop");
    auto* panel = root->AddComponent<PanelShop>();
    // The room: a sky-blue wall over a deeper floor, which also swallows taps meant for home.
    auto* wall = root->AddComponent<engine::Image>();
    wall->SetColor(kRoom);
    GameObject* floor = ui::Element(root, "Floor", kBottom, {0.0f, 0.0f}, {1080.0f, 760.0f});
    engine::RectTransform::Of(floor)->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    engine::RectTransform::Of(floor)->SetSizeDelta({0.0f, 760.0f});
    floor->AddComponent<engine::Image>()->SetColor(kFloor);

    // ---- Top bar ----
    ui::MakeButton(root, "ButtonClose", {0.0f, 1.0f}, {40.0f, -50.0f}, {140.0f, 140.0f},
                   ui::ButtonStyle::IconRound, "X", kShopCloseHandler, panel,
                   [panel] { panel->OnClickClose(); });
    engine::Button* setting = ui::MakeButton(
        root, "ButtonSetting", {0.0f, 1.0f}, {200.0f, -50.0f}, {140.0f, 140.0f}, ui::ButtonStyle::IconRound,
        "", kShopSettingHandler, panel, [panel] { panel->OnClickSetting(); });
    Picture(setting->GetGameObject(), "Gear", result::GearSprite(), kCenter, {0.0f, 4.0f}, {84.0f, 84.0f},
            ui::kInk);
    CoinBoard* coins = BuildCoinBoard(root);
    engine::RectTransform::Of(coins->GetGameObject())
        ->Place({1.0f, 1.0f}, {-40.0f, -60.0f}, {kCoinBoardWidth, kCoinBoardHeight});
    ui::Title(root, "Title", "SKIN SHOP", kTop, {0.0f, -230.0f}, {1000.0f, 140.0f}, 110.0f);

    // ---- The carousel, moved and scaled as one by the layout ----
    GameObject* show = ui::Element(root, "ScrollViewShowSkin", kCenter, {0.0f, 0.0f}, {1080.0f, 1100.0f});
    panel->SetScrollViewShowSkin(show);
    GameObject* viewport = ui::Fill(show, "Viewport");
    // Clear, but it catches the drags that swipe the carousel.
    viewport->AddComponent<engine::Image>()->SetColor(vec4(0.0f));
    auto* snap = viewport->AddComponent<engine::HorizontalScrollSnap>();
    snap->Spacing = kShopItemSpacing;
    GameObject* content = ui::Element(viewport, "Content", kCenter, {0.0f, 60.0f}, {0.0f, 0.0f});
    snap->SetContent(engine::RectTransform::Of(content));
    panel->SetScrollSnap(snap);
    panel->SetSkinItemPrefab(kSkinItemUITemplate);

    engine::Text* name = ui::Title(show, "SkinName", "", kCenter, {0.0f, -400.0f}, {900.0f, 120.0f}, 92.0f);
    panel->SetNameTxt(name);
    engine::Text* state = ui::Label(ui::Element(show, "SkinState", kCenter, {0.0f, -480.0f}, {600.0f, 64.0f}),
                                    "", 54.0f, ui::kGold, true);
    panel->SetStateTxt(state);
    engine::Button* prev = Arrow(show, "ButtonPrevItem", -455.0f, true, kShopPrevHandler, panel,
                                 [panel] { panel->OnClickPrevItem(); });
    panel->SetButtonPrevItem(prev->GetGameObject());
    engine::Button* next = Arrow(show, "ButtonNextItem", 455.0f, false, kShopNextHandler, panel,
                                 [panel] { panel->OnClickNextItem(); });
    panel->SetButtonNextItem(next->GetGameObject());

    // ---- Native advert area (users who see adverts), between the carousel and the buttons ----
    if (GameObject* native = engine::Templates::Instantiate(kListNativeAdTemplate, root)) {
        engine::RectTransform::Of(native)->Place(kBottom, {0.0f, 660.0f}, {960.0f, 230.0f});
        panel->SetNative(native);
    }

    // ---- Buttons ----
    GameObject* purchase = ui::Element(root, "ButtonsPurchase", kBottom, {0.0f, 225.0f}, {1000.0f, 180.0f});
    engine::Button* buy = ui::MakeButton(purchase, "ButtonBuy", {0.0f, 0.5f}, {20.0f, 0.0f}, {460.0f, 170.0f},
                                         ui::ButtonStyle::Primary, "", kShopBuyHandler, panel,
                                         [panel] { panel->OnClickBuySkin(); });
    Picture(buy->GetGameObject(), "Coin", ui::CoinSprite(), {0.0f, 0.5f}, {70.0f, 6.0f}, {90.0f, 90.0f});
    ShiftCaption(buy, 45.0f);
    panel->SetPriceTxt(CaptionOf(buy));
    engine::Button* watch = ui::MakeButton(
        purchase, "ButtonWatch", {1.0f, 0.5f}, {-20.0f, 0.0f}, {460.0f, 170.0f}, ui::ButtonStyle::Secondary,
        "FREE", kShopRewardHandler, panel, [panel] { panel->OnClickRewardUnlock(); });
    Recolor(watch, kOrange);
    Picture(watch->GetGameObject(), "AdIcon", result::AdPlaySprite(), {0.0f, 0.5f}, {50.0f, 6.0f},
            {90.0f, 72.0f});
    ShiftCaption(watch, 45.0f);
    panel->SetButtonsPurchase(purchase);

    engine::Button* equip = ui::MakeButton(root, "ButtonEquip", kBottom, {0.0f, 230.0f}, {620.0f, 170.0f},
                                           ui::ButtonStyle::Primary, "EQUIP", kShopEquipHandler, panel,
                                           [panel] { panel->OnClickEquip(); });
    panel->SetButtonEquip(equip->GetGameObject());
    // The marker looks like a button at rest but takes no taps.
    GameObject* equiped = ui::Element(root, "ButtonEquiped", kBottom, {0.0f, 230.0f}, {620.0f, 170.0f});
    ui::RoundedBox(equiped, {0.80f, 0.84f, 0.92f, 1.0f})->SetRaycastTarget(false);
    ui::Label(ui::Fill(equiped, "Label"), "EQUIPPED", 70.0f, ui::kWhite, true);
    panel->SetButtonEquiped(equiped);

    PanelAnimations::Attach(panel, PanelAnimation::Fade);
    root->SetActive(false);
    return panel;
}

}  // namespace content
