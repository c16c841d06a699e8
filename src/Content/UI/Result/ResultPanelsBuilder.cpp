/*
 * Assembles three full-screen panels out of UI kit parts and wires them to the components that run
 * them. Each panel builder follows one path: fill a root under the manager's object, add the panel
 * component, lay a backdrop, create the parts and pass them to the panel through its setters,
 * attach the opening animation, switch the root off and return the panel. Taps travel back through
 * lambdas that hold the raw panel or card pointer. Creation order matters throughout, because
 * later siblings draw over earlier ones and the coin board has to be added before the panel that
 * pays into it.
 */
#include "Content/UI/Result/ResultPanelsBuilder.h"

#include <glm/glm.hpp>
#include <string>

#include "Content/UI/Ads/NativeAdViewBuilder.h"
#include "Content/UI/InGame/InGameSprites.h"
#include "Content/UI/Kit/UIKit.h"
#include "Content/UI/Result/ResultSprites.h"
#include "Content/UI/Result/UISpin.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "GameAsset/UI/CoinBoard.h"
#include "GameAsset/UI/MiniGame/PanelLose/PanelLose.h"
#include "GameAsset/UI/MiniGame/PanelWin/PanelWin.h"
#include "GameAsset/UI/MiniGame/SkinInfoUI/SkinInfoUI.h"
#include "GameAsset/UI/MiniGame/UnlockSkinGroup/UnlockSkinGroup.h"
#include "GameAsset/UI/PanelUnlockSkin/PanelUnlockSkin.h"
#include "MyLib/UI/PanelAnimations/PanelAnimations.h"

namespace content {
namespace {

using engine::GameObject;
namespace ui = content::ui;

// Anchors are fractions of the parent with y pointing up, so an offset from kTop is negative to go
// down and one from kBottom is positive to go up.
constexpr glm::vec2 kCenter{0.5f, 0.5f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
const glm::vec4 kOrange{1.0f, 0.58f, 0.16f, 1.0f};
const glm::vec4 kCardTint{0.90f, 0.95f, 1.0f, 1.0f};
// The alpha stays well below 1 so that the skin's picture can still be made out under the shade.
const glm::vec4 kLockShade{0.10f, 0.12f, 0.24f, 0.62f};
/// Dark enough that the game's own bar at the top does not show through the result panels.
constexpr float kBackdropAlpha = 0.84f;

/// The label MakeButton puts on a button.
engine::Text* CaptionOf(engine::Button* button) {
    // The lookup goes by the child's name and gives null when there is none. BuildSkinCard relies
    // on finding the label even on a button made with an empty caption.
    engine::Transform* label = button->GetGameObject()->GetTransform().Find("Label");
    return label ? label->GetGameObject()->GetComponent<engine::Text>() : nullptr;
}

/// Repaints a kit button's face and lip.
void Recolor(engine::Button* button, const glm::vec4& color) {
    // Face and lip are separate images, so both need painting. The lip gets 0.7 of the face colour
    // at full alpha: kOrange (1, 0.58, 0.16) gives a lip of about (0.7, 0.41, 0.11).
    if (engine::Graphic* face = button->TargetGraphic()) face->SetColor(color);
    if (engine::Transform* lip = button->GetGameObject()->GetTransform().Find("Lip")) {
        if (auto* image = lip->GetGameObject()->GetComponent<engine::Image>()) {
            image->SetColor({glm::vec3(color) * 0.7f, 1.0f});
        }
    }
}

engine::Image* Picture(GameObject* parent, const std::string& name, const engine::Sprite& sprite,
                       glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                       const glm::vec4& color = ui::kWhite) {
    auto* image = ui::Element(parent, name, anchor, position, size)->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    image->SetPreserveAspect(true);
    // Pictures lie on top of buttons, and as raycast targets they would take the tap meant for the
    // button below.
    image->SetRaycastTarget(false);
    return image;
}

/// A round icon button: the kit's disc with a picture instead of a glyph.
engine::Button* IconButton(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           const engine::Sprite& icon, const std::string& handler, const void* owner,
                           std::function<void()> onClick) {
    // The caption is empty because the icon takes its place. The handler string and owner are
    // passed on so that the button can be found by name.
    engine::Button* button =
        ui::MakeButton(parent, name, anchor, position, {140.0f, 140.0f}, ui::ButtonStyle::IconRound, "",
                       handler, owner, std::move(onClick));
    Picture(button->GetGameObject(), "Icon", icon, kCenter, {0.0f, 4.0f}, {80.0f, 80.0f});
    return button;
}

/// The balance at the top of a result panel. Its CoinBoard sits on the panel's own object,
/// added before the panel, so it is listening when the panel pays on opening and counts up.
void CoinCounter(GameObject* panel, CoinBoard* board) {
    ui::CoinCounter counter = ui::MakeCoinCounter(panel, "CoinBoard", kTop, {0.0f, -150.0f});
    // The board was created before this label existed, so the label is handed over here.
    board->SetCoinTxt(counter.Amount);
}

/// The settings and home buttons in the top corners.
template <typename Panel>
void CornerButtons(GameObject* panel, Panel* owner, const char* homeHandler, const char* settingHandler) {
    // Panel can be any type that has OnClickHome and OnClickSetting, which is all the template
    // asks of it. The two buttons mirror each other, 120 in from either side.
    IconButton(panel, "BtnHome", {0.0f, 1.0f}, {120.0f, -150.0f}, ingame::HomeIcon(), homeHandler, owner,
               [owner] { owner->OnClickHome(); });
    IconButton(panel, "BtnSetting", {1.0f, 1.0f}, {-120.0f, -150.0f}, result::GearSprite(), settingHandler,
               owner, [owner] { owner->OnClickSetting(); });
}

/// Where a native advert appears (for users who see them): low on the panel, above the
/// mediation banner the result panels show those users, below the panel's last button.
constexpr glm::vec2 kNativePosition{0.0f, 170.0f};
// From 170 up, a height of 200 ends at 370 above the panel's bottom. The unlock panel's claim
// button starts at 380, so a taller area would run into it.
constexpr glm::vec2 kNativeSize{960.0f, 200.0f};

// The area is returned so that the panel can keep it through SetNative; whether it shows is not
// decided here.
GameObject* NativeArea(GameObject* panel) {
    GameObject* area = ui::Element(panel, "Native", kBottom, kNativePosition, kNativeSize);
    ui::BuildNativeAdView(area, kNativeSize);
    return area;
}

// Builds one skin card and wires its SkinInfoUI. The win panel calls it twice, with x at -234 and
// 234: a card 430 wide then runs from 19 to 449 on its side of the centre, which leaves a gap of
// 38 between the two and stays inside the group's half width of 460.
SkinInfoUI* BuildSkinCard(GameObject* group, const std::string& name, float x) {
    engine::Image* face = ui::Card(group, name, {430.0f, 530.0f}, {x, -32.0f}, kCardTint);
    // ui::Card returns the face, which is a child of the card's own object. The component goes on
    // that parent, so it stands above everything it controls.
    GameObject* root = face->GetGameObject()->GetTransform().Parent()->GetGameObject();
    GameObject* faceObject = face->GetGameObject();
    auto* card = root->AddComponent<SkinInfoUI>();

    // The name, percentage, price and button captions start empty; the setters give SkinInfoUI the
    // labels to fill.
    card->SetSkinNameTxt(ui::Body(faceObject, "Name", "", kTop, {0.0f, -28.0f}, {400.0f, 70.0f}, 48.0f));
    engine::Image* preview = Picture(faceObject, "Preview", result::SilhouetteSprite(), kCenter,
                                     {0.0f, 30.0f}, {270.0f, 270.0f}, {0.78f, 0.82f, 0.92f, 1.0f});
    card->SetPreview(preview);

    // The shade over the picture shrinks from the bottom as the skin is won, a third at a time.
    engine::Image* fill = Picture(faceObject, "FillProgress", ui::RoundedSprite(), kCenter, {0.0f, 30.0f},
                                  {290.0f, 280.0f}, kLockShade);
    // Picture turned aspect keeping on, which would shrink the shade inside its 290 by 280 box. It
    // has to stretch over the whole box for the fill to cover the preview.
    fill->SetPreserveAspect(false);
    fill->SetType(engine::ImageType::Filled);
    fill->SetFillMethod(engine::FillMethod::Vertical);
    // The origin is the edge the shade stays attached to. With a fill of two thirds it covers the
    // top 187 of its 280 units and leaves the lowest 93 clear.
    fill->SetFillOrigin(engine::FillOrigin::Top);
    card->SetFillProgress(fill);
    // As a child of the shade, the percentage draws over it and disappears with it if the shade's
    // object is switched off.
    card->SetProgressTxt(
        ui::Title(fill->GetGameObject(), "Percent", "", kCenter, {0.0f, 0.0f}, {290.0f, 120.0f}, 84.0f));

    // BtPurchase and BtUnlock share one position and size, so only one can be of use at a time.
    // With both active, the later BtUnlock would cover this one.
    engine::Button* buy =
        ui::MakeButton(faceObject, "BtPurchase", kBottom, {0.0f, 34.0f}, {360.0f, 120.0f},
                       ui::ButtonStyle::Primary, "", kBuySkinHandler, card, [card] { card->OnClickBuy(); });
    Picture(buy->GetGameObject(), "Coin", ui::CoinSprite(), {0.0f, 0.5f}, {62.0f, 6.0f}, {72.0f, 72.0f});
    card->SetBtPurchase(buy);
    card->SetPriceTxt(CaptionOf(buy));
    // Moves the price right of centre to make room for the coin, which takes up 62 to 134 from the
    // button's left edge.
    if (auto* price = engine::RectTransform::Find(CaptionOf(buy)->GetGameObject()))
        price->SetAnchoredPosition({34.0f, 0.0f});

    engine::Button* get =
        ui::MakeButton(faceObject, "BtUnlock", kBottom, {0.0f, 34.0f}, {360.0f, 120.0f},
                       ui::ButtonStyle::Secondary, "", kGetSkinHandler, card, [card] { card->OnClickGet(); });
    Picture(get->GetGameObject(), "AdIcon", result::AdPlaySprite(), {0.0f, 0.5f}, {28.0f, 6.0f},
            {64.0f, 52.0f});
    card->SetBtUnlock(get);
    card->SetUnlockBtTxt(CaptionOf(get));
    // The same shift for the advert icon, whose box runs from 28 to 92 from the left edge.
    if (auto* caption = engine::RectTransform::Find(CaptionOf(get)->GetGameObject())) {
        caption->SetAnchoredPosition({36.0f, 0.0f});
    }
    CaptionOf(get)->SetFontSize(44.0f);
    return card;
}

}  // namespace

// Builds the win panel with its reward, the x3 offer and the two skin cards. Window holds the card
// and the continue button; the corner buttons, coin counter and advert area hang on the root, so
// the window's pop leaves them still.
PanelWin* BuildPanelWin(GameObject* uiManagerObject) {
    GameObject* object = ui::Fill(uiManagerObject, "PanelWin");
    // The board must come before PanelWin, for the reason given at CoinCounter; its label is set
    // near the end of this method.
    auto* board = object->AddComponent<CoinBoard>();
    auto* panel = object->AddComponent<PanelWin>();
    ui::Backdrop(object, kBackdropAlpha);
    // The window pops as one; inside it the layout moves and scales the content block.
    GameObject* window = ui::Fill(object, "Window");
    GameObject* content = ui::Element(window, "MainContent", kCenter, {0.0f, 50.0f}, {980.0f, 1180.0f});
    // Only this block is handed over for layout changes. Anything that should move along with the
    // card has to be placed inside it.
    panel->SetMainContent(content);
    GameObject* face = ui::Card(content, "Card", {980.0f, 1180.0f})->GetGameObject();
    ui::CardHeader(face, "YOU WIN!", 170.0f, ui::kGreen)->SetFontSize(96.0f);

    // Top edges from the card's top: header, reward, x3 offer, then the skin offer below.
    Picture(face, "RewardCoin", ui::CoinSprite(), kTop, {-110.0f, -205.0f}, {120.0f, 120.0f});
    engine::Text* reward =
        ui::Label(ui::Element(face, "CoinReward", kTop, {60.0f, -200.0f}, {280.0f, 130.0f}), "", 110.0f,
                  ui::kGold, true);
    panel->SetCoinRewardTxt(reward);

    // The vertical budget of the 1180 card, measured from its top: the reward ends at 330, this
    // button runs from 350 to 520, and the skin group, 600 high and 30 above the bottom, begins at
    // 550.
    engine::Button* x3 =
        ui::MakeButton(face, "BtX3Reward", kTop, {0.0f, -350.0f}, {660.0f, 170.0f}, ui::ButtonStyle::Primary,
                       "", kWinX3Handler, panel, [panel] { panel->OnClickX3Reward(); });
    Recolor(x3, kOrange);
    panel->SetBtX3Reward(x3);
    GameObject* badge =
        ui::Element(x3->GetGameObject(), "Badge", {0.0f, 0.5f}, {95.0f, 8.0f}, {150.0f, 150.0f});
    // The rays are larger than their badge, 190 against 150, so they stick out around it. They are
    // created before the "x3" text to lie behind it.
    engine::Image* rays = Picture(badge, "X3Icon", result::RaysSprite(), kCenter, {0.0f, 0.0f},
                                  {190.0f, 190.0f}, {1.0f, 0.95f, 0.55f, 0.95f});
    // The panel gets the rays alone, so whatever it does to X3Icon leaves the "x3" text beside
    // them untouched.
    panel->SetX3Icon(rays->GetGameObject());
    ui::Title(badge, "X3", "x3", kCenter, {0.0f, 0.0f}, {150.0f, 110.0f}, 74.0f);
    engine::Text* total =
        ui::Label(ui::Element(x3->GetGameObject(), "CoinRewardX3", kCenter, {40.0f, 8.0f}, {240.0f, 110.0f}),
                  "", 74.0f, ui::kWhite, true);
    panel->SetCoinRewardX3Txt(total);
    Picture(x3->GetGameObject(), "Coin", ui::CoinSprite(), kCenter, {215.0f, 8.0f}, {84.0f, 84.0f});

    GameObject* group = ui::Element(face, "UnlockSkinGroup", kBottom, {0.0f, 30.0f}, {920.0f, 600.0f});
    ui::Body(group, "Heading", "NEW SKINS", kTop, {0.0f, 0.0f}, {600.0f, 60.0f}, 50.0f);
    // The group's component sits above both cards and receives them by role: the left one as the
    // purchase skin, the right one as the unlock skin.
    auto* offer = group->AddComponent<UnlockSkinGroup>();
    offer->SetPurchaseSkin(BuildSkinCard(group, "PurchaseSkin", -234.0f));
    offer->SetUnlockSkin(BuildSkinCard(group, "UnlockSkin", 234.0f));

    // A child of the window and not of the content block, so it pops with the card but ignores
    // changes to the block. The block's lower edge is at 50 - 590 = -540 and the button's upper
    // edge at -700 + 80 = -620, which leaves 80 between them.
    engine::Button* next = ui::MakeButton(window, "BtnContinue", kCenter, {0.0f, -700.0f}, {560.0f, 160.0f},
                                          ui::ButtonStyle::Primary, "CONTINUE", kWinContinueHandler, panel,
                                          [panel] { panel->OnClickContinue(); });
    panel->SetBtnContinue(next->GetGameObject());
    CornerButtons(object, panel, kWinHomeHandler, kWinSettingHandler);
    CoinCounter(object, board);
    panel->SetNative(NativeArea(object));
    // The animation is told its target by name, so this string has to match the "Window" child
    // created above.
    PanelAnimations::Attach(panel, PanelAnimation::Pop, "Window");
    // Switched off last, once every part has been created and handed to the panel.
    object->SetActive(false);
    return panel;
}

// Builds the lose panel on the same plan as the win panel, but without a content block or offers:
// the card sits directly in the window, and the retry button is inside the card.
PanelLose* BuildPanelLose(GameObject* uiManagerObject) {
    GameObject* object = ui::Fill(uiManagerObject, "PanelLose");
    auto* board = object->AddComponent<CoinBoard>();
    auto* panel = object->AddComponent<PanelLose>();
    ui::Backdrop(object, kBackdropAlpha);
    GameObject* window = ui::Fill(object, "Window");
    GameObject* face = ui::Card(window, "Card", {900.0f, 820.0f}, {0.0f, 120.0f})->GetGameObject();
    ui::CardHeader(face, "YOU LOSE", 170.0f, ui::kRed)->SetFontSize(96.0f);
    ui::Body(face, "Message", "So close! Have another go.", kTop, {0.0f, -250.0f}, {800.0f, 90.0f}, 56.0f);
    Picture(face, "RewardCoin", ui::CoinSprite(), kTop, {-100.0f, -430.0f}, {120.0f, 120.0f});
    // This amount is a constant, so the text is written once here and the panel gets no setter
    // call for it, unlike the win panel's reward.
    ui::Label(ui::Element(face, "CoinReward", kTop, {60.0f, -430.0f}, {260.0f, 130.0f}),
              "+" + std::to_string(PanelLose::kLoseReward), 110.0f, ui::kGold, true);
    engine::Button* replay =
        ui::MakeButton(face, "BtnRePlay", kBottom, {0.0f, 70.0f}, {560.0f, 160.0f}, ui::ButtonStyle::Primary,
                       "TRY AGAIN", kLoseRestartHandler, panel, [panel] { panel->OnClickRestart(); });
    panel->SetBtnRePlay(replay->GetGameObject());
    CornerButtons(object, panel, kLoseHomeHandler, kLoseSettingHandler);
    CoinCounter(object, board);
    panel->SetNative(NativeArea(object));
    // Organic players have room under the card: a tip stands where the advert would.
    ui::BuildNativeStandIn(object, kBottom, kNativePosition + glm::vec2(0.0f, 60.0f), kNativeSize);
    PanelAnimations::Attach(panel, PanelAnimation::Pop, "Window");
    object->SetActive(false);
    return panel;
}

// Builds the unlock panel. It pays no coins, so it has no CoinBoard, counter or corner buttons;
// the claim button is the one control made here.
PanelUnlockSkin* BuildPanelUnlockSkin(GameObject* uiManagerObject) {
    GameObject* object = ui::Fill(uiManagerObject, "PanelUnlockSkin");
    auto* panel = object->AddComponent<PanelUnlockSkin>();
    // Darker than the result panels: the new skin is the only thing to look at.
    ui::Backdrop(object, 0.92f);
    GameObject* stage = ui::Fill(object, "Stage");
    // High enough to clear the skin where the advert layout lifts it by 300.
    ui::Title(stage, "Title", "NEW SKIN!", kTop, {0.0f, -170.0f}, {1000.0f, 150.0f}, 116.0f);

    // Created before the skin so that it shines from behind. At 1100 across it is wider than the
    // diagonal of the 640 by 800 skin, about 1024, so the rays reach past its corners.
    engine::Image* glow = Picture(stage, "Light", result::RaysSprite(), kCenter, {0.0f, 0.0f},
                                  {1100.0f, 1100.0f}, {1.0f, 0.9f, 0.45f, 0.55f});
    glow->GetGameObject()->AddComponent<UISpin>();
    panel->SetLight(glow->GetGameObject());
    GameObject* skin = ui::Element(stage, "Skin", kCenter, {0.0f, 0.0f}, {640.0f, 800.0f});
    // A RawImage shows a texture directly, without a sprite. None is set here; the panel receives
    // the object and has to supply the picture.
    skin->AddComponent<engine::RawImage>()->SetRaycastTarget(false);
    panel->SetSkin(skin);

    ui::MakeButton(stage, "BtnClaim", kBottom, {0.0f, 380.0f}, {520.0f, 160.0f}, ui::ButtonStyle::Primary,
                   "GREAT!", kUnlockCloseHandler, panel, [panel] { panel->OnClickClose(); });
    panel->SetNative(NativeArea(object));
    PanelAnimations::Attach(panel, PanelAnimation::Fade);
    object->SetActive(false);
    return panel;
}

// The returned pointers are dropped, since the panels remain reachable as children of the
// manager's object.
void BuildResultPanels(GameObject* uiManagerObject) {
    BuildPanelWin(uiManagerObject);
    BuildPanelLose(uiManagerObject);
    BuildPanelUnlockSkin(uiManagerObject);
}

}  // namespace content
