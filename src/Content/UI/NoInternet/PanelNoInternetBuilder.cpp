/*
 * Builds the connectivity gate in two layers: a root object that carries the PanelNoInternet
 * component, and under it a canvas with the backdrop, card, icon, texts and OK button. The
 * component sits outside the canvas, so switching the canvas object off leaves the component's own
 * object active. Configure comes last, because it hands over the canvas and the button, which must
 * exist by then.
 */
#include "Content/UI/NoInternet/PanelNoInternetBuilder.h"

#include <glm/glm.hpp>

#include "Content/UI/Kit/UIKit.h"
#include "Content/UI/Rating/ServiceSprites.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Korvo3rd/NoInternet/Scripts/PanelNoInternet.h"

namespace content {
namespace {

using engine::GameObject;

/// Over everything, the scene fade included: nothing may be played or tapped behind it.
constexpr int kGateSortOrder = ui::kFadeSortOrder + 10;
// The heights below are tuned to each other: the message, 260 high at -100, reaches down to -230,
// and OK, 150 high at -310, starts at -235.
constexpr glm::vec2 kCardSize{880.0f, 980.0f};

}  // namespace

PanelNoInternet* BuildPanelNoInternet(GameObject* parent) {
    GameObject* root = GameObject::Create("PanelNoInternet", parent);
    auto* gate = root->AddComponent<PanelNoInternet>();

    GameObject* content = ui::MakeCanvas("PanelNoInternet", kGateSortOrder, root)->GetGameObject();
    content->AddComponent<PanelNoInternetContent>();
    // Nearly opaque: the paused game stays faintly visible, and takes no touch.
    ui::Backdrop(content, 0.82f);
    GameObject* face = ui::Card(content, "Board", kCardSize)->GetGameObject();
    ui::CardHeader(face, "No connection", 170.0f, ui::kBlue);

    GameObject* icon = ui::Element(face, "IconNoWifi", {0.5f, 0.5f}, {0.0f, 190.0f}, {300.0f, 300.0f});
    auto* image = icon->AddComponent<engine::Image>();
    image->SetSprite(services::NoWifiSprite());
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);

    ui::Body(face, "Message",
             "Feather needs the internet to play. Turn on Wi-Fi or mobile data; the game goes on as soon as "
             "you are back.",
             {0.5f, 0.5f}, {0.0f, -100.0f}, {760.0f, 260.0f}, 50.0f)
        ->SetAlignment(engine::TextAnchor::MiddleCenter);
    // The handler keeps gate as a plain pointer, so the button must not outlive it; it hangs below
    // the gate's own root.
    engine::Button* ok =
        ui::MakeButton(face, "ButtonOk", {0.5f, 0.5f}, {0.0f, -310.0f}, {520.0f, 150.0f},
                       ui::ButtonStyle::Primary, "OK", "OnClickOk", gate, [gate] { gate->OnClickOk(); });
    ui::Body(face, "Hint", "OK opens the Wi-Fi settings", {0.5f, 0.0f}, {0.0f, 40.0f}, {700.0f, 60.0f}, 40.0f)
        ->SetAlignment(engine::TextAnchor::MiddleCenter);

    gate->Configure(content, ok);
    return gate;
}

}  // namespace content
