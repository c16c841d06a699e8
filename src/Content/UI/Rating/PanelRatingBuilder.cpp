/*
 * Assembles the rating panel: a canvas with a veil, a card on it, and two steps that share the
 * card, of which the first starts visible. The builder and StarRow collect sprites, star images,
 * buttons and step objects in one PanelRating::Parts as they create them, and Configure passes the
 * full set to the panel. Taps travel the other way, from each button's binding to a method of
 * PanelRating. The root is switched off at the end, once the panel is configured and its animation
 * attached.
 */
#include "Content/UI/Rating/PanelRatingBuilder.h"

#include <array>
#include <glm/glm.hpp>
#include <string>

#include "Content/UI/Kit/UIKit.h"
#include "Content/UI/Launch/LaunchOverlays.h"
#include "Content/UI/Rating/ServiceSprites.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Korvo3rd/RatingKorvo/PanelRating.h"
#include "MyLib/UI/PanelAnimations/PanelAnimations.h"
#include "MyLib/Util/UIHelper.h"

namespace content {
namespace {

using engine::GameObject;

/// Over the scenes' panels and overlays, under the touch blocker of scene changes (so a
/// loading scene cannot be tapped through it), the resume screen and the connectivity gate.
constexpr int kRatingSortOrder = ui::kBlockerSortOrder - 10;

constexpr glm::vec2 kCardSize{900.0f, 1040.0f};
constexpr float kStarSize = 150.0f;
// Ten more than the star's size, which is the gap between neighbours. Five stars take 4 * 160 +
// 150 = 790 of the tray's 840.
constexpr float kStarStep = 160.0f;

const glm::vec4 kStarsTray{0.93f, 0.95f, 1.0f, 1.0f};

// Needs parts.SilverStar to be set already, since each star starts with that picture. Fills
// parts.Stars from left to right, so the index there is the one passed to OnChooseStar.
void StarRow(GameObject* step, PanelRating* panel, PanelRating::Parts& parts) {
    GameObject* tray = ui::Element(step, "Stars", {0.5f, 0.5f}, {0.0f, 30.0f}, {840.0f, 210.0f});
    ui::RoundedBox(tray, kStarsTray)->SetRaycastTarget(false);
    for (int i = 0; i < PanelRating::kStarCount; ++i) {
        // Index 2 is the middle star at x = 0; index 0 lands at -320 and index 4 at 320. The 2.0
        // holds for five stars, so a different kStarCount needs a different centre.
        const float x = (static_cast<float>(i) - 2.0f) * kStarStep;
        GameObject* star = ui::Element(tray, "Star" + std::to_string(i + 1), {0.5f, 0.5f}, {x, 0.0f},
                                       {kStarSize, kStarSize});
        auto* image = star->AddComponent<engine::Image>();
        image->SetSprite(parts.SilverStar);
        image->SetPreserveAspect(true);
        auto* button = star->AddComponent<engine::Button>();
        button->SetTargetGraphic(image);
        // The bound name counts from 1 while the method takes the index from 0: "OnChooseStar5"
        // calls OnChooseStar(4). Capturing i by value gives each button its own index.
        button->Bind("OnChooseStar" + std::to_string(i + 1), panel, [panel, i] {
            UIHelper::SingleInteractUIWithEffect([panel, i] { panel->OnChooseStar(i); });
        });
        parts.Stars[i] = image;
    }
}

}  // namespace

PanelRating* BuildPanelRating(GameObject* parent) {
    GameObject* root = ui::MakeCanvas("PanelRating", kRatingSortOrder, parent)->GetGameObject();
    // The veil dims the screen behind and takes the touches meant for it.
    ui::Backdrop(root, 0.65f);
    auto* panel = root->AddComponent<PanelRating>();
    PanelRating::Parts parts;
    parts.GoldStar = services::GoldStarSprite();
    parts.SilverStar = services::SilverStarSprite();

    GameObject* face = ui::Card(root, "Board", kCardSize)->GetGameObject();
    ui::CardHeader(face, "Having fun?", 170.0f, ui::kHeaderColor);
    // Anchored to the card's top right corner and moved 20 units outwards both ways, so the button
    // overhangs the card.
    ui::MakeButton(face, "ButtonClose", {1.0f, 1.0f}, {20.0f, 20.0f}, {130.0f, 130.0f},
                   ui::ButtonStyle::IconRound, "X", "OnClickClose", panel,
                   [panel] { panel->OnClickLater(); });

    // Step 1: the stars.
    GameObject* step1 = ui::Fill(face, "Step1");
    ui::Body(step1, "Question", "How many stars would you give our brave little chicken?", {0.5f, 0.5f},
             {0.0f, 250.0f}, {760.0f, 170.0f}, 56.0f)
        ->SetAlignment(engine::TextAnchor::MiddleCenter);
    StarRow(step1, panel, parts);
    parts.Rate = ui::MakeButton(step1, "ButtonRate", {0.5f, 0.5f}, {0.0f, -170.0f}, {560.0f, 150.0f},
                                ui::ButtonStyle::Primary, "RATE", "RateForUs", panel,
                                [panel] { panel->OnClickRate(); });
    // Later and Never mirror each other: 340 wide at -190 and 190, they leave 40 units between
    // them.
    parts.Later = ui::MakeButton(step1, "ButtonLater", {0.5f, 0.5f}, {-190.0f, -360.0f}, {340.0f, 130.0f},
                                 ui::ButtonStyle::Secondary, "LATER", "OnClickLater", panel,
                                 [panel] { panel->OnClickLater(); });
    parts.Never = ui::MakeButton(step1, "ButtonNever", {0.5f, 0.5f}, {190.0f, -360.0f}, {340.0f, 130.0f},
                                 ui::ButtonStyle::Danger, "NEVER", "OnClickNever", panel,
                                 [panel] { panel->OnClickNever(); });
    parts.Step1 = step1;

    // Step 2: one to four stars invite a word on what to make better.
    GameObject* step2 = ui::Fill(face, "Step2");
    ui::Body(step2, "Thanks", "Thank you! Tell us what would make the coop more fun for you.", {0.5f, 0.5f},
             {0.0f, 170.0f}, {760.0f, 300.0f}, 60.0f)
        ->SetAlignment(engine::TextAnchor::MiddleCenter);
    parts.GiveFeedback =
        ui::MakeButton(step2, "ButtonGiveFeedback", {0.5f, 0.5f}, {0.0f, -140.0f}, {620.0f, 150.0f},
                       ui::ButtonStyle::Primary, "GIVE FEEDBACK", "OnClickGiveFeedback", panel,
                       [panel] { panel->OnClickGiveFeedback(); });
    parts.NoThanks = ui::MakeButton(step2, "ButtonNoThanks", {0.5f, 0.5f}, {0.0f, -330.0f}, {480.0f, 130.0f},
                                    ui::ButtonStyle::Secondary, "NO THANKS", "OnClickNoThanks", panel,
                                    [panel] { panel->OnClickNoThanks(); });
    parts.Step2 = step2;
    // Both steps lie on the same card and their buttons overlap (Rate spans -95 to -245, Give
    // feedback -65 to -215), so only one step may be active at a time.
    step2->SetActive(false);

    // Every field of parts has to be filled before this call, the hidden second step's buttons
    // included.
    panel->Configure(parts);
    // "Board" is the name given to the card above; change the two together.
    PanelAnimations::Attach(panel, PanelAnimation::Pop, "Board");
    // Shown by the game-end count, once per installation.
    root->SetActive(false);
    return panel;
}

}  // namespace content
