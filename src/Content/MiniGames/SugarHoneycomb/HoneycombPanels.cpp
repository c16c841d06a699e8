/*
 * Builds the mini-game's canvas: the hold and tap controls, the time display and the shape picker.
 * Each builder creates its objects in code, adds the panel component and hands it references to
 * the parts it will drive; pointer events and clicks are forwarded to that component's methods.
 * Both control steps and the picker start inactive, while the time display starts active.
 * BuildPanels fixes the order, with the manager component added after the panels exist.
 */
#include "Content/MiniGames/SugarHoneycomb/HoneycombPanels.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "Content/UI/Kit/KitSprites.h"
#include "Content/UI/Kit/UIKit.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerEventArea.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "GameAsset/MiniGames/SugarHoneycomb/ShapeInfoSO.h"
#include "GameAsset/MiniGames/SugarHoneycomb/UI/ForceBar.h"
#include "GameAsset/MiniGames/SugarHoneycomb/UI/ItemShapeUI.h"
#include "GameAsset/MiniGames/SugarHoneycomb/UI/PanelControl.h"
#include "GameAsset/MiniGames/SugarHoneycomb/UI/PanelInfo.h"
#include "GameAsset/MiniGames/SugarHoneycomb/UI/PanelSelectShape.h"
#include "GameAsset/UI/CoinBoard.h"
#include "GameAsset/UI/MiniGame/MiniGameUIManager.h"

namespace content::honeycomb {
namespace {

using engine::GameObject;
using namespace MiniGame::SugarHoneycomb;
namespace kit = content::ui;

constexpr float kBarHeight = 760.0f;
constexpr float kBarWidth = 120.0f;
constexpr float kLineRunSeconds = 1.5f;
const glm::vec4 kDark{0.10f, 0.12f, 0.22f, 0.62f};
const glm::vec4 kClear{1.0f, 1.0f, 1.0f, 0.0f};

engine::Image* Box(GameObject* object, const glm::vec4& color) {
    engine::Image* image = kit::RoundedBox(object, color);
    // Decoration must not catch the pointer, or it would block the button or touch area it is
    // drawn over.
    image->SetRaycastTarget(false);
    return image;
}

engine::Image* Picture(GameObject* object, const engine::Sprite& sprite,
                       const glm::vec4& color = kit::kWhite) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    // Keeps the sprite's proportions when the rectangle has a different shape.
    image->SetPreserveAspect(true);
    return image;
}

/// A dark rounded hint with an outlined line of text.
GameObject* Hint(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                 glm::vec2 size, const std::string& text, float fontSize) {
    GameObject* hint = kit::Element(parent, name, anchor, position, size);
    Box(hint, kDark);
    // The label is passive like the box, so a hint can lie over a touch area without swallowing
    // taps.
    kit::Label(kit::Fill(hint, "Label"), text, fontSize, kit::kWhite, true)->SetRaycastTarget(false);
    return hint;
}

// ---- Step controls ----

void BuildStep1(GameObject* panelObject, PanelControl* panel, GameObject** step, GameObject** tutorial) {
    GameObject* object = kit::Fill(panelObject, "Step1");
    GameObject* hold = kit::Element(object, "HoldButton", {0.5f, 0.0f}, {0.0f, 200.0f}, {380.0f, 380.0f});
    // This image stays a raycast target, since it is the surface the press lands on; the ring and
    // the label above it are passive.
    auto* face = hold->AddComponent<engine::Image>();
    face->SetSprite(kit::CircleSprite());
    face->SetColor(kit::kYellow);
    GameObject* ring = kit::Element(hold, "Ring", {0.5f, 0.5f}, {0.0f, 0.0f}, {320.0f, 320.0f});
    Picture(ring, kit::CircleSprite(), {1.0f, 0.88f, 0.45f, 1.0f});
    kit::Label(kit::Fill(hold, "Label"), "HOLD", 96.0f, kit::kWhite, true)->SetRaycastTarget(false);
    auto* area = hold->AddComponent<engine::PointerEventArea>();
    area->SetHandlerName("Step1OnPointerDown");
    area->OnDown.Subscribe(panel, [panel](const engine::PointerEventData&) { panel->Step1OnPointerDown(); });
    // Step 1 is a hold, so the release matters as much as the press; step 2 below listens for the
    // press alone.
    area->OnUp.Subscribe(panel, [panel](const engine::PointerEventData&) { panel->Step1OnPointerUp(); });
    *tutorial = Hint(object, "Step1Tut", {0.5f, 0.0f}, {0.0f, 620.0f}, {940.0f, 150.0f},
                     "HOLD to cut along the outline\n(or hold SPACE)", 50.0f);
    // Left hidden; PanelControl receives the object and can show it when its step comes.
    object->SetActive(false);
    *step = object;
}

/// The break zone's pattern: white diagonal stripes on green, so the zone reads without its
/// colour. Drawn once per renderer.
engine::Sprite ZoneStripes() {
    constexpr int kWide = 192;
    constexpr int kHigh = 40;
    // Static, so the id outlives the call and later calls pass the same one back in.
    static engine::TextureId id = 0;
    engine::Renderer::PaintedTexture(id, kWide, kHigh, [&] {
        std::vector<uint8_t> rgba(static_cast<size_t>(kWide) * kHigh * 4u);
        for (int y = 0; y < kHigh; ++y) {
            for (int x = 0; x < kWide; ++x) {
                // Stripes 8 pixels wide every 20, leaning right, with soft edges.
                const float phase = std::fmod(static_cast<float>(x + y) + 0.5f, 20.0f);
                // Inside a stripe the smaller distance to its two edges is positive, beyond it
                // negative. For x + y = 7 the phase is 7.5 and the result 1; for x + y = 8 the
                // phase is 8.5 and the result 0.
                const float stripe = std::clamp(std::min(phase, 8.0f - phase) + 0.5f, 0.0f, 1.0f);
                // A full stripe is only 85 percent white, so a trace of green stays in it: red
                // 0.30 becomes 0.895.
                const glm::vec3 c = glm::mix(glm::vec3(0.30f, 0.90f, 0.36f), glm::vec3(1.0f), 0.85f * stripe);
                // Rows are packed with four bytes a pixel, so x = 1, y = 1 starts at byte (192 +
                // 1) * 4 = 772.
                uint8_t* px = &rgba[(static_cast<size_t>(y) * kWide + static_cast<size_t>(x)) * 4u];
                for (int i = 0; i < 3; ++i) px[i] = static_cast<uint8_t>(std::lround(c[i] * 255.0f));
                px[3] = 255;
            }
        }
        return rgba;
    });
    // The sprite covers the whole texture, from corner to corner.
    return engine::Sprite{id, {0.0f, 0.0f, 1.0f, 1.0f}, {kWide, kHigh}};
}

// Builds the bar, its striped zone and its moving line, then gives the two rectangles to ForceBar.
ForceBar* BuildForceBar(GameObject* parent) {
    GameObject* object =
        kit::Element(parent, "ForceBar", {1.0f, 0.5f}, {-110.0f, 80.0f}, {kBarWidth, kBarHeight});
    Box(object, {0.10f, 0.12f, 0.22f, 0.85f});
    GameObject* zone =
        kit::Element(object, "GreenZone", {0.5f, 0.0f}, {0.0f, 200.0f}, {kBarWidth - 16.0f, 80.0f});
    // Zone and line share a bottom anchor and a centred pivot, so their heights both measure a
    // centre above the bar's lower edge and can be compared directly. The zone at 200 with height
    // 80 spans 160 to 240.
    engine::RectTransform::Find(zone)->SetPivot({0.5f, 0.5f});
    auto* zoneImage = zone->AddComponent<engine::Image>();
    zoneImage->SetSprite(ZoneStripes());
    zoneImage->SetRaycastTarget(false);
    // At 170 the line is wider than the 120 of the bar and sticks out 25 on each side, so it stays
    // visible across the zone.
    GameObject* line = kit::Element(object, "Line", {0.5f, 0.0f}, {0.0f, 0.0f}, {kBarWidth + 50.0f, 22.0f});
    engine::RectTransform::Find(line)->SetPivot({0.5f, 0.5f});
    Box(line, kit::kWhite);
    GameObject* core = kit::Element(line, "Core", {0.5f, 0.5f}, {0.0f, 0.0f}, {kBarWidth + 30.0f, 8.0f});
    auto* coreImage = core->AddComponent<engine::Image>();
    coreImage->SetColor({0.93f, 0.30f, 0.28f, 1.0f});
    coreImage->SetRaycastTarget(false);
    kit::Label(kit::Element(object, "Caption", {0.5f, 1.0f}, {0.0f, 70.0f}, {260.0f, 70.0f}), "FORCE", 46.0f,
               kit::kWhite, true)
        ->SetRaycastTarget(false);
    auto* bar = object->AddComponent<ForceBar>();
    bar->SetGreenZone(engine::RectTransform::Find(zone));
    // Uses the line's own rectangle; the red core is its child and moves along with it.
    bar->SetLine(engine::RectTransform::Find(line), kLineRunSeconds);
    return bar;
}

void BuildStep2(GameObject* panelObject, PanelControl* panel, GameObject** step, GameObject** tutorial,
                ForceBar** bar) {
    GameObject* object = kit::Fill(panelObject, "Step2");
    // The whole screen takes the tap, so a finger need not find a button while watching the bar.
    GameObject* tapArea = kit::Fill(object, "TapArea");
    // Fully transparent, yet needed: the image is what gives the pointer something to hit. It is
    // left as a raycast target, while the bar and the hint made after it are passive and let taps
    // through.
    tapArea->AddComponent<engine::Image>()->SetColor(kClear);
    auto* area = tapArea->AddComponent<engine::PointerEventArea>();
    area->SetHandlerName("Step2OnPointerDown");
    area->OnDown.Subscribe(panel, [panel](const engine::PointerEventData&) { panel->Step2OnPointerDown(); });
    *bar = BuildForceBar(object);
    *tutorial =
        Hint(object, "Step2Tut", {0.5f, 0.0f}, {0.0f, 260.0f}, {960.0f, 200.0f},
             "TAP when the line is in the STRIPED zone\nto break a piece off (or press SPACE)", 48.0f);
    object->SetActive(false);
    *step = object;
}

void BuildPanelControl(GameObject* canvas) {
    GameObject* object = kit::Fill(canvas, "PanelControl");
    // The component must exist before the steps are built, because their pointer handlers capture
    // it.
    auto* panel = object->AddComponent<PanelControl>();
    GameObject* step1 = nullptr;
    GameObject* step1Tut = nullptr;
    GameObject* step2 = nullptr;
    GameObject* step2Tut = nullptr;
    ForceBar* bar = nullptr;
    BuildStep1(object, panel, &step1, &step1Tut);
    BuildStep2(object, panel, &step2, &step2Tut, &bar);
    // The steps were filled in through the out pointers above, so these calls have to follow both
    // builders.
    panel->SetStep1(step1, step1Tut);
    panel->SetStep2(step2, step2Tut);
    panel->SetForceBar(bar);
}

void BuildPanelInfo(GameObject* canvas) {
    GameObject* object = kit::Fill(canvas, "PanelInfo");
    auto* panel = object->AddComponent<PanelInfo>();
    GameObject* pill = kit::Element(object, "Time", {0.5f, 1.0f}, {0.0f, -150.0f}, {300.0f, 120.0f});
    Box(pill, {0.10f, 0.12f, 0.22f, 0.55f});
    // The text is a starting value; PanelInfo gets the label so that it can write the remaining
    // time.
    engine::Text* label = kit::Label(kit::Fill(pill, "Label"), "01:00", 78.0f, kit::kWhite, true);
    label->SetRaycastTarget(false);
    panel->SetTimeRemainTxt(label);
}

// ---- Shape selection ----

std::string DisplayName(const HoneycombData& data) {
    std::string name = data.PreviewSprName();
    if (const size_t underscore = name.find('_'); underscore != std::string::npos)
        name = name.substr(underscore + 1);
    // The unsigned char matters, since toupper is undefined for the negative values a plain char
    // may hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    // An empty sprite name, or one ending at its first underscore, falls back to the id, such as
    // "SHAPE 3".
    return name.empty() ? fmt::format("SHAPE {}", data.Id()) : name;
}

// Builds one tile of the picker. From the data it takes just the caption; the preview, lids and
// price are handed to ItemShapeUI, which fills them in or switches them.
ItemShapeUI* BuildItem(GameObject* parent, int index, glm::vec2 position, const HoneycombData& data) {
    constexpr glm::vec2 kItemSize{270.0f, 350.0f};
    GameObject* object =
        kit::Element(parent, fmt::format("ItemShape{}", index), {0.5f, 1.0f}, position, kItemSize);
    auto* item = object->AddComponent<ItemShapeUI>();
    // Made with the kit directly and not with Box, because the button's background has to catch
    // the click.
    engine::Image* back = kit::RoundedBox(object, {0.98f, 0.90f, 0.74f, 1.0f});
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(back);
    button->Bind("OnClickItem", item, [item] { item->OnClickItem(); });

    GameObject* preview = kit::Element(object, "Preview", {0.5f, 1.0f}, {0.0f, -20.0f}, {230.0f, 230.0f});
    // The picture starts without a sprite.
    item->SetShapePreview(Picture(preview, {}));
    // The plain lid: a clear glass dome over a shape that is free to play.
    GameObject* lid = kit::Element(object, "Lid", {0.5f, 1.0f}, {0.0f, -20.0f}, {230.0f, 230.0f});
    Picture(lid, kit::CircleSprite(), {1.0f, 1.0f, 1.0f, 0.18f});
    GameObject* shine = kit::Element(lid, "Shine", {0.3f, 0.72f}, {0.0f, 0.0f}, {60.0f, 40.0f});
    Picture(shine, kit::CircleSprite(), {1.0f, 1.0f, 1.0f, 0.55f});
    // The golden lid of a locked shape: the candy shows dimly through it.
    GameObject* lidGold = kit::Element(object, "LidGold", {0.5f, 1.0f}, {0.0f, -20.0f}, {230.0f, 230.0f});
    Picture(lidGold, kit::CircleSprite(), {1.0f, 0.80f, 0.22f, 0.72f});
    kit::Label(kit::Fill(lidGold, "Lock"), "LOCKED", 40.0f, kit::kWhite, true)->SetRaycastTarget(false);

    engine::Text* name =
        kit::Label(kit::Element(object, "Name", {0.5f, 0.0f}, {0.0f, 20.0f}, {250.0f, 70.0f}),
                   DisplayName(data), 42.0f, kit::kInk, false);
    name->SetRaycastTarget(false);

    GameObject* bottom = kit::Element(object, "BottomUI", {0.5f, 0.0f}, {0.0f, 92.0f}, {250.0f, 84.0f});
    Box(bottom, {0.16f, 0.18f, 0.30f, 0.95f});
    GameObject* coin = kit::Element(bottom, "Coin", {0.0f, 0.5f}, {16.0f, 0.0f}, {58.0f, 58.0f});
    Picture(coin, kit::CoinSprite());
    // The zero holds the place until the item sets its price.
    engine::Text* price =
        kit::Label(kit::Element(bottom, "Price", {1.0f, 0.5f}, {-14.0f, 0.0f}, {160.0f, 70.0f}), "0", 50.0f,
                   kit::kGold, true);
    price->SetRaycastTarget(false);
    item->SetLids(lid, lidGold);
    item->SetBottomUI(bottom, price);
    return item;
}

void BuildPanelSelectShape(GameObject* canvas, const ShapeInfoSO* catalog) {
    GameObject* object = kit::Fill(canvas, "PanelSelectShape");
    auto* group = object->AddComponent<engine::CanvasGroup>();
    auto* panel = object->AddComponent<PanelSelectShape>();
    // The group sits on the panel's root, so it governs the backdrop, the card and the tiles
    // together.
    panel->SetCanvasGroup(group);
    kit::Backdrop(object, 0.45f);

    auto* board = object->AddComponent<CoinBoard>();
    kit::CoinCounter counter = kit::MakeCoinCounter(object, "CoinBoard", {0.5f, 1.0f}, {0.0f, -300.0f});
    board->SetCoinTxt(counter.Amount);

    engine::Image* card = kit::Card(object, "Card", {980.0f, 1120.0f}, {0.0f, -80.0f});
    GameObject* face = card->GetGameObject();
    kit::CardHeader(face, "PICK A SHAPE");
    // A null catalog gives a picker with no tiles; the rest of the panel is still built.
    const size_t count = catalog ? catalog->Datas().size() : 0;
    for (size_t i = 0; i < count; ++i) {
        const int column = static_cast<int>(i % 3);
        const int row = static_cast<int>(i / 3);
        // Three columns 310 apart and centred on the card, rows 390 apart going down. Index 4 is
        // column 1, row 1, at (0, -590). With tiles 270 by 350 this leaves gaps of 40. The card is
        // 1120 high, so it has room for two rows; a seventh shape would start a third row at -980
        // and run past the lower edge.
        const glm::vec2 at{-310.0f + 310.0f * static_cast<float>(column),
                           -200.0f - 390.0f * static_cast<float>(row)};
        // Tiles are added in catalog order, so a tile's position in the list is also its data's
        // index.
        panel->EditItems().push_back(BuildItem(face, static_cast<int>(i), at, catalog->Datas()[i]));
    }
    kit::Body(face, "Hint",
              "Hold to cut the outline with the needle,\nthen tap in the striped zone to break it free.",
              {0.5f, 0.0f}, {0.0f, 30.0f}, {920.0f, 130.0f}, 40.0f)
        ->SetAlignment(engine::TextAnchor::MiddleCenter);
    object->SetActive(false);
}

}  // namespace

// Builds the canvas under root, one step below the kit's panel sort order, so those panels come
// out on top.
void BuildPanels(GameObject* root, const ShapeInfoSO* catalog) {
    engine::Canvas* canvas = kit::MakeCanvas("MiniGameUIManager", kit::kPanelSortOrder - 1, root);
    GameObject* object = canvas->GetGameObject();
    BuildPanelControl(object);
    BuildPanelInfo(object);
    // Made after the controls and the time display, so its backdrop is drawn over them while the
    // picker is open.
    BuildPanelSelectShape(object, catalog);
    // Last, so that the registry it builds when it wakes finds every panel above.
    object->AddComponent<MiniGameUIManager>();
}

}  // namespace content::honeycomb
