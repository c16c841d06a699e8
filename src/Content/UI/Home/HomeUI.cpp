/*
 * Lays out the home screen: its canvas, the main panel, the game list and the two templates the
 * list refers to by name. The canvas object is the parent to pass to both panel builders. Each of
 * them adds its panel component early, so button handlers can capture it, then hands it the
 * widgets it has to control. The templates must be registered before anything instantiates them,
 * because the list panel receives only their names. Sibling order matters throughout, as later
 * elements lie over earlier ones.
 */
#include "Content/UI/Home/HomeUI.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Content/UI/Ads/NativeAdViewBuilder.h"
#include "Content/UI/Coins/CoinBoardBuilder.h"
#include "Content/UI/Home/GamePreviews.h"
#include "Content/UI/Home/HomeWorld.h"
#include "Content/UI/Kit/UIKit.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "GameAsset/UI/CoinBoard.h"
#include "GameAsset/UI/Home/GameSelect/MiniGameUIItem.h"
#include "GameAsset/UI/Home/GameSelect/PanelGameSelect.h"
#include "GameAsset/UI/Home/PanelMain.h"
#include "MyLib/UI/UIManager/UIManager.h"

namespace content {
namespace {

using engine::GameObject;
using glm::vec2;
using glm::vec4;
using namespace content::ui;

inline const vec4 kOrange{1.00f, 0.60f, 0.16f, 1.0f};
inline const vec4 kPink{0.96f, 0.38f, 0.58f, 1.0f};

/// Gives a kit button another face colour (its lip follows, darker).
engine::Button* Tinted(engine::Button* button, const vec4& color) {
    // Only the target graphic and the child named "Lip" are recoloured. The lip is found by name,
    // so renaming it in the kit would leave it in the old colour without any error.
    if (engine::Graphic* face = button->TargetGraphic()) face->SetColor(color);
    for (const auto& child : button->GetGameObject()->Children()) {
        if (child->Name() != "Lip") continue;
        if (auto* lip = child->GetComponent<engine::Image>()) lip->SetColor({glm::vec3(color) * 0.7f, 1.0f});
    }
    return button;
}

/// A white cog for the settings key, drawn once per renderer.
engine::Sprite GearSprite() {
    constexpr int kSize = 96;
    // Static, so the texture id outlives the call; the sprite below reads it after PaintedTexture
    // has run.
    static engine::TextureId texture = 0;
    engine::Renderer::PaintedTexture(texture, kSize, kSize, [&] {
        std::vector<uint8_t> rgba(static_cast<size_t>(kSize * kSize) * 4u, 255);
        const float c = kSize * 0.5f;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Offsets run from the image centre, so the angle and distance below are polar
                // coordinates of the pixel centre.
                const float px = x + 0.5f - c, py = y + 0.5f - c;
                const float d = std::hypot(px, py);
                // Eight square-ish teeth on a ring, with a hole in the middle.
                const float tooth = std::cos(8.0f * std::atan2(py, px)) > 0.2f ? 46.0f : 36.0f;
                // cos(8 * angle) peaks eight times per turn, once per tooth. At distance 40 a
                // pixel is opaque at 0 degrees, where the cosine is 1 and the radius 46, but clear
                // at 22.5 degrees, where it is -1 and the radius 36. The largest radius stays
                // inside the half size of 48.
                const float outer = std::clamp(tooth - d + 0.5f, 0.0f, 1.0f);
                // The reverse ramp: 0 in the middle and 1 beyond about 15.5. Multiplying the two
                // keeps only pixels inside the rim and outside the hole.
                const float hole = std::clamp(d - 15.0f + 0.5f, 0.0f, 1.0f);
                rgba[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4u + 3u] =
                    static_cast<uint8_t>(outer * hole * 255.0f);
            }
        }
        return rgba;
    });
    return engine::Sprite{
        texture, {0.0f, 0.0f, 1.0f, 1.0f}, {static_cast<float>(kSize), static_cast<float>(kSize)}};
}

constexpr vec2 kEntrySize{960.0f, 330.0f};
// Shared by the list's advert entry and the advert area on the main panel, so a change here
// resizes both.
constexpr vec2 kNativeSize{960.0f, 230.0f};

// Fills the root of one list entry and hands the item the widgets that vary per game: preview,
// name and the two counts. The texts start as placeholders and the preview has no sprite yet.
void BuildEntry(GameObject* root) {
    engine::RectTransform::Of(root)->Place({0.5f, 1.0f}, {0.0f, 0.0f}, kEntrySize);
    auto* item = root->AddComponent<MiniGameUIItem>();
    RoundedBox(root, kWhite);
    auto* button = root->AddComponent<engine::Button>();
    // The whole card is the button. The boxes and the preview laid over it turn their raycasts off
    // so they do not block the tap.
    button->Bind("MiniGameUIItem/OnClickMe", item, [item] { item->OnClickMe(); });

    GameObject* frame = Element(root, "PreviewFrame", {0.0f, 0.5f}, {24.0f, 0.0f}, {500.0f, 282.0f});
    RoundedBox(frame, {0.88f, 0.90f, 0.96f, 1.0f})->SetRaycastTarget(false);
    // 488 x 270 centred in 500 x 282 leaves a border of 6 on each side.
    GameObject* preview = Element(frame, "Preview", {0.5f, 0.5f}, {0.0f, 0.0f}, {488.0f, 270.0f});
    auto* previewImage = preview->AddComponent<engine::Image>();
    previewImage->SetRaycastTarget(false);
    item->SetGamePreview(previewImage);

    GameObject* caption = Element(frame, "Caption", {0.5f, 0.0f}, {0.0f, 6.0f}, {488.0f, 78.0f});
    RoundedBox(caption, {0.10f, 0.12f, 0.24f, 0.72f})->SetRaycastTarget(false);
    item->SetGameNameTxt(Label(Fill(caption, "GameName"), "", 44.0f, kWhite, true));

    // Builds one coloured row and returns only its number text, since the heading never changes.
    // It captures by reference, which is fine because it is called only inside this function.
    auto stat = [&](const char* name, const char* title, float y, const vec4& color) {
        GameObject* row = Element(root, name, {1.0f, 0.5f}, {-40.0f, y}, {380.0f, 84.0f});
        RoundedBox(row, color)->SetRaycastTarget(false);
        engine::Text* heading = Label(Element(row, "Title", {0.0f, 0.5f}, {24.0f, 0.0f}, {200.0f, 84.0f}),
                                      title, 40.0f, kWhite, false);
        heading->SetAlignment(engine::TextAnchor::MiddleLeft);
        engine::Text* count = Label(Element(row, "Count", {1.0f, 0.5f}, {-24.0f, 0.0f}, {140.0f, 84.0f}), "0",
                                    52.0f, kWhite, false);
        count->SetAlignment(engine::TextAnchor::MiddleRight);
        return count;
    };
    // The rows sit 100 apart and are 84 high, leaving 16 between them.
    item->SetWinCountTxt(stat("Wins", "Wins", 86.0f, kGreen));
    item->SetLoseCountTxt(stat("Losses", "Losses", -14.0f, kRed));
    GameObject* play = Element(root, "PlayBadge", {1.0f, 0.5f}, {-40.0f, -110.0f}, {380.0f, 76.0f});
    RoundedBox(play, kOrange)->SetRaycastTarget(false);
    Label(Fill(play, "Label"), "PLAY  >", 42.0f, kWhite, true);
}

// Serves both as a template builder and as a direct call for the main panel, which moves the
// result afterwards.
void BuildListNative(GameObject* root) {
    engine::RectTransform::Of(root)->Place({0.5f, 1.0f}, {0.0f, 0.0f}, kNativeSize);
    BuildNativeAdView(root, kNativeSize);
}

}  // namespace

// Each name is checked first, so calling this again does not register a template twice.
void RegisterHomeTemplates() {
    if (!engine::Templates::Exists(kMiniGameUIItemTemplate)) {
        engine::Templates::Register(kMiniGameUIItemTemplate, [](GameObject& root) { BuildEntry(&root); });
    }
    if (!engine::Templates::Exists(kListNativeAdTemplate)) {
        engine::Templates::Register(kListNativeAdTemplate, [](GameObject& root) { BuildListNative(&root); });
    }
}

GameObject* BuildHomeCanvas() {
    engine::Canvas* canvas = MakeCanvas("HomeCanvas");
    // Halfway between matching the width and matching the height, so both influence the canvas
    // scale.
    canvas->SetMatchWidthOrHeight(0.5f);
    canvas->GetGameObject()->AddComponent<UIManager>();
    return canvas->GetGameObject();
}

// Builds the main panel from back to front; the shop cover has to stay the last child to lie over
// everything else here.
PanelMain* BuildPanelMain(GameObject* canvas, const HomeWorld& world) {
    GameObject* root = Fill(canvas, "PanelMain");
    auto* panel = root->AddComponent<PanelMain>();
    panel->chickenPos = world.ChickenPos;

    GameObject* title = Element(root, "Title", {0.5f, 1.0f}, {0.0f, -225.0f}, {1000.0f, 200.0f});
    engine::Text* titleText = Label(title, "Feather", 170.0f, kWhite, true);
    titleText->OutlineWidth = 10.0f;
    titleText->OutlineColor = {0.95f, 0.45f, 0.10f, 1.0f};
    Label(Element(root, "Tagline", {0.5f, 1.0f}, {0.0f, -372.0f}, {1000.0f, 80.0f}),
          "Party games for one brave chicken", 46.0f, kWhite, true);

    CoinBoard* coins = BuildCoinBoard(root);
    // Overrides whatever placement the coin board's builder gave it, so it must come after that
    // call.
    engine::RectTransform::Of(coins->GetGameObject())
        ->Place({1.0f, 1.0f}, {-40.0f, -60.0f}, {kCoinBoardWidth, kCoinBoardHeight});

    MakeButton(root, "ButtonSetting", {0.0f, 1.0f}, {40.0f, -60.0f}, {300.0f, 120.0f}, ButtonStyle::Secondary,
               "Settings", "PanelMain/OnClickOpenSetting", panel, [panel] { panel->OnClickOpenSetting(); });

    // The native advert area between the chicken and the buttons (non-organic users).
    GameObject* native = GameObject::Create("Native", root);
    BuildListNative(native);
    // Has to follow BuildListNative, which anchors the object to the top centre; in the other
    // order the advert would end up there.
    engine::RectTransform::Of(native)->Place({0.5f, 0.0f}, {0.0f, 700.0f}, kNativeSize);
    panel->SetNative(native);

    MakeButton(root, "ButtonQuickPlay", {0.5f, 0.0f}, {0.0f, 420.0f}, {820.0f, 220.0f}, ButtonStyle::Primary,
               "PLAY", "PanelMain/OnClickQuickPlay", panel, [panel] { panel->OnClickQuickPlay(); });
    // This button and the shop's organic place are centred at -255 and 255 and are 480 wide, so a
    // gap of 30 remains between them.
    Tinted(MakeButton(root, "ButtonGameSelect", {0.5f, 0.0f}, {-255.0f, 170.0f}, {480.0f, 170.0f},
                      ButtonStyle::Secondary, "Games", "PanelMain/OnClickOpenGameSelect", panel,
                      [panel] { panel->OnClickOpenGameSelect(); }),
           kOrange);
    // Users who see adverts keep the shop small in the top bar; organic users have no
    // native area, so the shop takes the big place beside the games.
    engine::Button* shop = Tinted(
        MakeButton(root, "ButtonShop", {0.5f, 1.0f}, {0.0f, -60.0f}, {280.0f, 120.0f}, ButtonStyle::Secondary,
                   "Shop", "PanelMain/OnClickOpenShop", panel, [panel] { panel->OnClickOpenShop(); }),
        kPink);
    panel->SetBtnShop(shop);
    // An empty marker with nothing to draw: the panel gets only its transform, as the alternative
    // spot for the shop button.
    GameObject* shopPlace = Element(root, "ShopPosOrganic", {0.5f, 0.0f}, {255.0f, 170.0f}, {480.0f, 170.0f});
    panel->SetBtnShopPos(&shopPlace->GetTransform());

    GameObject* cover = Fill(root, "ShopCover");
    Backdrop(cover, 0.55f);
    cover->SetActive(false);
    panel->SetShopCover(cover);
    return panel;
}

// Builds the list's frame but no entries; the panel gets the scroll view and the template names to
// work with.
PanelGameSelect* BuildPanelGameSelect(GameObject* canvas) {
    GameObject* root = Fill(canvas, "PanelGameSelect");
    auto* panel = root->AddComponent<PanelGameSelect>();
    Backdrop(root, 0.55f);

    GameObject* sheet = Element(root, "Sheet", {0.5f, 0.5f}, {0.0f, -40.0f}, {1020.0f, 1700.0f});
    RoundedBox(sheet, {0.93f, 0.96f, 1.0f, 1.0f});
    GameObject* header = Element(sheet, "Header", {0.5f, 1.0f}, {0.0f, 0.0f}, {1020.0f, 190.0f});
    RoundedBox(header, kBlue)->SetRaycastTarget(false);
    Label(Fill(header, "Title"), "Choose a game", 78.0f, kWhite, true);
    // Positive offsets from the top-right anchor push the button past the sheet's corner; the
    // settings button mirrors this on the left.
    MakeButton(sheet, "ButtonClose", {1.0f, 1.0f}, {24.0f, 44.0f}, {150.0f, 150.0f}, ButtonStyle::IconRound,
               "X", "PanelGameSelect/OnClickClose", panel, [panel] { panel->OnClickClose(); });
    // The caption is empty because the cog image added below takes its place.
    engine::Button* setting = MakeButton(
        sheet, "ButtonSetting", {0.0f, 1.0f}, {-24.0f, 44.0f}, {150.0f, 150.0f}, ButtonStyle::IconRound, "",
        "PanelGameSelect/OnClickSetting", panel, [panel] { panel->OnClickSetting(); });
    auto* gear = Element(setting->GetGameObject(), "Gear", {0.5f, 0.5f}, {0.0f, 0.0f}, {96.0f, 96.0f})
                     ->AddComponent<engine::Image>();
    gear->SetSprite(GearSprite());
    gear->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    gear->SetRaycastTarget(false);

    // 20 below, 1480 of list and 190 of header add up to 1690 of the sheet's 1700, so the list
    // ends just short of the header.
    GameObject* viewport = Element(sheet, "ScrollView", {0.5f, 0.0f}, {0.0f, 20.0f}, {1000.0f, 1480.0f});
    // Clips entries to the viewport while they scroll.
    viewport->AddComponent<engine::RectMask2D>();
    viewport->AddComponent<engine::Image>()->SetColor(glm::vec4(0.0f));  // catches drags between the entries
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    GameObject* content = GameObject::Create("Content", viewport);
    auto* contentRect = engine::RectTransform::Of(content);
    // Anchored along the viewport's top edge with a top pivot, so added height extends downwards
    // and the first entry stays at the top. A zero size delta means the full width of 1000 and,
    // with no entries yet, no height.
    contentRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    contentRect->SetPivot({0.5f, 1.0f});
    contentRect->SetSizeDelta({0.0f, 0.0f});
    scroll->SetContent(contentRect);
    panel->SetMiniGameScrollView(scroll);
    panel->SetMiniGameUIPrefab(kMiniGameUIItemTemplate);
    panel->SetNativeAdPrefab(kListNativeAdTemplate);
    // Hidden only once everything is wired up; it stays under the canvas until something activates
    // it.
    root->SetActive(false);
    return panel;
}

}  // namespace content
