/*
 * Builds the settings panel and the "Your data" page it opens, both hidden under the same manager
 * object. A tap on a switch goes to the toggle component on its track, which was given the knob,
 * labels and sprites to change. The frame counter button flips a saved flag and rewrites its own
 * caption. "YOUR DATA" asks the UIManager to show the second panel, while a checker component on
 * the card reports whether the privacy button is there, and its two callbacks move "YOUR DATA"
 * aside or back to the centre.
 */
#include "Content/UI/Setting/PanelSettingBuilder.h"

#include <glm/glm.hpp>
#include <string>

#include "Content/UI/Kit/UIKit.h"
#include "Content/UI/Loading/ScreenSprites.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Save/SaveStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "GameAsset/Data/SaveKeys.h"
#include "GameAsset/Other/DevTools.h"
#include "GameAsset/UI/PanelYourData/PanelYourData.h"
#include "Korvo3rd/Ads/Privacy/ButtonPrivacyOption.h"
#include "Korvo3rd/Ads/Privacy/ButtonPrivacyOptionChecker.h"
#include "MyLib/Setting/PanelSetting.h"
#include "MyLib/Setting/ToggleSoundHapticButton.h"
#include "MyLib/UI/PanelAnimations/PanelAnimations.h"
#include "MyLib/UI/UIManager/UIManager.h"

namespace content {
namespace {

using engine::GameObject;

constexpr glm::vec2 kCardSize{880.0f, 1300.0f};
constexpr glm::vec2 kRowSize{760.0f, 140.0f};
constexpr glm::vec2 kTrackSize{240.0f, 112.0f};
// With its centre at 64, the knob reaches 64 + 48 = 112 in a track whose half width is 120. That
// leaves a margin of 8, the same as above and below it.
constexpr float kKnobSize = 96.0f;
/// The knob's anchored x: right when on, left when off.
constexpr glm::vec2 kKnobOnOff{64.0f, -64.0f};
// Rows count down from here: the switches sit at 370, 195, 20 and -155 and the frame counter at
// -330. Rows 140 high leave gaps of 35. The last one ends at -400, and the foot buttons reach up
// to -460, so a sixth row would not fit.
constexpr float kFirstRowY = 370.0f;
constexpr float kRowStep = 175.0f;
/// "YOUR DATA" and "PRIVACY" side by side at the card's foot, this far either side of centre.
constexpr glm::vec2 kBottomButtonSize{400.0f, 140.0f};
// Buttons 400 wide at 215 either side run from 15 to 415, which leaves 30 between them and stays
// within the card's half width of 440.
constexpr float kBottomButtonGap = 215.0f;

const glm::vec4 kRowColor{0.93f, 0.95f, 1.0f, 1.0f};
const glm::vec4 kTrackColor{0.20f, 0.26f, 0.45f, 1.0f};

// Makes the ON or OFF text of a track, 110 wide and kept on one line. ON at -46 ends at 9, just
// short of the knob, which begins at 16 when on. OFF at 48 begins at -7, clear of the knob's edge
// at -16 when off.
engine::Text* StateLabel(GameObject* track, const char* name, const char* text, float x,
                         const glm::vec4& color) {
    engine::Text* label = ui::Body(track, name, text, {0.5f, 0.5f}, {x, 0.0f}, {110.0f, 80.0f}, 40.0f, color);
    label->SetWrap(false);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    return label;
}

/// One row: the switch's name on the left, the sliding switch on the right.
void BuildSwitchRow(GameObject* card, TypeToogle type, const char* label, const char* handler, float y) {
    // The type's name goes into the object's name, which keeps the four rows distinct under one
    // card.
    GameObject* row =
        ui::Element(card, std::string("Row") + ToString(type), {0.5f, 0.5f}, {0.0f, y}, kRowSize);
    // The strip is only a background; the track alone reacts to taps, not the whole row.
    ui::RoundedBox(row, kRowColor)->SetRaycastTarget(false);
    engine::Text* name =
        ui::Body(row, "Label", label, {0.5f, 0.5f}, {-120.0f, 0.0f}, {460.0f, 120.0f}, 62.0f);
    name->SetWrap(false);
    name->SetAlignment(engine::TextAnchor::MiddleLeft);

    // The track covers 110 to 350 of the row, whose half width is 380. The name's box ends at
    // exactly 110, so widening either one makes them overlap.
    GameObject* track = ui::Element(row, "Switch", {0.5f, 0.5f}, {230.0f, 0.0f}, kTrackSize);
    auto* trackImage = track->AddComponent<engine::Image>();
    trackImage->SetSprite(sprites::Stadium());
    trackImage->SetColor(kTrackColor);

    // The label of each state sits on the side the knob leaves free.
    GameObject* onLabel =
        StateLabel(track, "TxtOn", "ON", -46.0f, {0.55f, 0.95f, 0.55f, 1.0f})->GetGameObject();
    GameObject* offLabel =
        StateLabel(track, "TxtOff", "OFF", 48.0f, {0.85f, 0.87f, 0.92f, 1.0f})->GetGameObject();

    // Placed and drawn as "on" to begin with; the saved state is not read here, and showing it is
    // left to the toggle.
    GameObject* knob =
        ui::Element(track, "Handle", {0.5f, 0.5f}, {kKnobOnOff.x, 0.0f}, {kKnobSize, kKnobSize});
    auto* knobImage = knob->AddComponent<engine::Image>();
    knobImage->SetSprite(sprites::KnobOn());
    // The knob lies over the track and would otherwise swallow taps meant for the button there.
    knobImage->SetRaycastTarget(false);

    auto* toggle = track->AddComponent<ToggleSoundHapticButton>();
    toggle->SetType(type);
    // Positions, labels and sprites all list "on" first and "off" second. Swapping one pair alone
    // would make the switch show mixed states.
    toggle->Configure(engine::RectTransform::Of(knob), kKnobOnOff, knobImage, {onLabel, offLabel},
                      {sprites::KnobOn(), sprites::KnobOff()});

    // The switch plays its own click and tick, after applying its state.
    auto* button = track->AddComponent<engine::Button>();
    button->SetTargetGraphic(trackImage);
    // The toggle is on the same object as the button, so the raw pointer in the lambda is not kept
    // by anything outside that object.
    button->Bind(handler, toggle, [toggle] { toggle->ClickMe(); });
}

const char* FrameCounterCaption() {
    // Reads the current setting at each call, so call it after a change and not before.
    return DevTools::ShowFrameCounter() ? "Frame counter: ON" : "Frame counter: OFF";
}

/// A row of the data page: one entry in plain words on a pale strip as tall as the row.
void BuildDataRow(GameObject& root) {
    // The result is not used: the call is there so that the template's root has a RectTransform
    // for the strip to stretch within.
    engine::RectTransform::Of(&root);
    GameObject* strip = ui::Fill(&root, "Strip");
    // On a stretched rect a negative size delta is an inset shared by both sides: 20 left and
    // right, 6 top and bottom. The text adds 20 and 8 more, so it starts 40 from the row's side
    // and 14 from its top.
    engine::RectTransform::Of(strip)->SetSizeDelta({-40.0f, -12.0f});
    ui::RoundedBox(strip, kRowColor)->SetRaycastTarget(false);
    GameObject* textObject = ui::Fill(strip, "Text");
    engine::RectTransform::Of(textObject)->SetSizeDelta({-40.0f, -16.0f});
    engine::Text* text = ui::Label(textObject, "", 32.0f, ui::kInk, false);
    text->SetWrap(true);
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    text->SetRaycastTarget(false);
}

// Builds the page with the recorded entries and its delete confirmation. Rows are not created
// here: the panel gets the scroll content and the name of the row template to make them from.
void BuildPanelYourData(GameObject* uiManagerObject) {
    // Templates are registered by name and outlast this call, so building the panel a second time
    // must not register the row again.
    if (!engine::Templates::Exists(kYourDataRowTemplate))
        engine::Templates::Register(kYourDataRowTemplate, BuildDataRow);
    GameObject* root = ui::Fill(uiManagerObject, "PanelYourData");
    ui::Backdrop(root, 0.7f);
    auto* panel = root->AddComponent<PanelYourData>();
    GameObject* face = ui::Card(root, "Board", {1000.0f, 1760.0f})->GetGameObject();
    ui::CardHeader(face, "Your data", 170.0f, ui::kBlue);
    ui::Body(face, "Intro",
             "Everything this game has recorded on this device for its analytics and attribution services, "
             "which is what it would send.",
             {0.5f, 1.0f}, {0.0f, -190.0f}, {900.0f, 130.0f}, 38.0f);
    engine::Text* summary = ui::Body(face, "Summary", "", {0.5f, 1.0f}, {0.0f, -320.0f}, {900.0f, 60.0f},
                                     38.0f, ui::kHeaderColor);
    panel->SetSummaryText(summary);

    // Measured from the top of the 1760 card, the list runs from 390 to 1540. The summary above it
    // ends at 380 and the delete button below starts at 1580.
    GameObject* viewport = ui::Element(face, "ScrollView", {0.5f, 1.0f}, {0.0f, -390.0f}, {920.0f, 1150.0f});
    // Clips the rows to the viewport; without it, a long list would draw over the header and the
    // delete button.
    viewport->AddComponent<engine::RectMask2D>();
    viewport->AddComponent<engine::Image>()->SetColor(glm::vec4(0.0f));  // catches drags between the rows
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    GameObject* content = GameObject::Create("Content", viewport);
    auto* contentRect = engine::RectTransform::Of(content);
    // Anchored along the viewport's top edge with the pivot at the top, the content takes the full
    // width and grows downwards. Its height starts at 0, so it has to be set once there are rows,
    // or there is nothing to scroll.
    contentRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    contentRect->SetPivot({0.5f, 1.0f});
    contentRect->SetSizeDelta({0.0f, 0.0f});
    scroll->SetContent(contentRect);
    panel->SetContent(contentRect);
    panel->SetRowPrefab(kYourDataRowTemplate);

    // The tap goes to OnClickDelete, while the confirmation's red button below has a separate
    // handler, OnClickConfirmDelete. Keep the two apart so that the question stays between the
    // first tap and the deletion.
    ui::MakeButton(face, "ButtonDelete", {0.5f, 0.0f}, {0.0f, 40.0f}, {640.0f, 140.0f},
                   ui::ButtonStyle::Danger, "DELETE MY DATA", "OnClickDelete", panel,
                   [panel] { panel->OnClickDelete(); });
    ui::MakeButton(face, "ButtonClose", {1.0f, 1.0f}, {20.0f, 20.0f}, {130.0f, 130.0f},
                   ui::ButtonStyle::IconRound, "X", "OnClickClose", panel,
                   [panel] { panel->OnClickClose(); });

    // The confirmation covers the page until answered.
    GameObject* confirm = ui::Fill(root, "Confirm");
    // This second backdrop lies over the page as well as the screen, so the page's own buttons are
    // out of reach while the question is up.
    ui::Backdrop(confirm, 0.6f);
    GameObject* box = ui::Card(confirm, "ConfirmBox", {860.0f, 760.0f})->GetGameObject();
    ui::CardHeader(box, "Delete everything?", 150.0f, ui::kRed);
    ui::Body(box, "Question",
             "This deletes the records above and your progress on this device: coins, skins, shapes and "
             "game counts. It cannot be undone.",
             {0.5f, 0.5f}, {0.0f, 40.0f}, {760.0f, 300.0f}, 42.0f);
    ui::MakeButton(box, "ButtonYes", {0.5f, 0.0f}, {-190.0f, 50.0f}, {340.0f, 140.0f},
                   ui::ButtonStyle::Danger, "DELETE", "OnClickConfirmDelete", panel,
                   [panel] { panel->OnClickConfirmDelete(); });
    ui::MakeButton(box, "ButtonNo", {0.5f, 0.0f}, {190.0f, 50.0f}, {340.0f, 140.0f},
                   ui::ButtonStyle::Secondary, "KEEP", "OnClickCancelDelete", panel,
                   [panel] { panel->OnClickCancelDelete(); });
    // Only the confirmation is switched off here; it needs its own flag because showing the
    // panel's root would otherwise show the question too.
    confirm->SetActive(false);
    panel->SetConfirm(confirm);

    PanelAnimations::Attach(panel, PanelAnimation::Pop, "Board");
    root->SetActive(false);
}

/// The privacy-options button beside "YOUR DATA", there only while the consent service asks
/// for the entry; "YOUR DATA" stays centred when it is alone.
void BuildPrivacyButton(GameObject* face, GameObject* yourData) {
    engine::Button* privacy = ui::MakeButton(face, "ButtonPrivacy", {0.5f, 0.0f}, {kBottomButtonGap, 50.0f},
                                             kBottomButtonSize, ui::ButtonStyle::Secondary, "PRIVACY",
                                             Korvo::GoogleMobileAds::ButtonPrivacyOption::kHandler, nullptr,
                                             [] {});  // ButtonPrivacyOption binds what a tap does
    privacy->GetGameObject()->AddComponent<Korvo::GoogleMobileAds::ButtonPrivacyOption>()->SetButton(privacy);
    // The checker sits on the card and not on the button it controls, so hiding the button does
    // not switch the checker off with it.
    auto* checker = face->AddComponent<Korvo::GoogleMobileAds::ButtonPrivacyOptionChecker>();
    checker->SetButtonPrivacyOption(privacy->GetGameObject());
    // The callbacks may run later, so they hold a Ref and test it on each use; if the button is
    // gone, they do nothing.
    engine::Ref<GameObject> data(yourData);
    auto place = [data](float x) {
        if (GameObject* button = data.Get())
            engine::RectTransform::Of(button)->Place({0.5f, 0.0f}, {x, 50.0f}, kBottomButtonSize);
    };
    // With the privacy button at 215, "YOUR DATA" moves to -215. Without it, it returns to 0, the
    // position it was created at.
    checker->SetOnButtonStatusOn([place] { place(-kBottomButtonGap); });
    checker->SetOnButtonStatusOff([place] { place(0.0f); });
    // Starts hidden to match the centred "YOUR DATA" until the checker reports.
    privacy->GetGameObject()->SetActive(false);
}

}  // namespace

// Builds the settings card from top to bottom, then the data page, and returns the settings panel
// switched off.
PanelSetting* BuildPanelSetting(GameObject* uiManagerObject) {
    GameObject* root = ui::Fill(uiManagerObject, "PanelSetting");
    // The veil dims the screen behind and takes the touches meant for it.
    ui::Backdrop(root, 0.6f);
    auto* panel = root->AddComponent<PanelSetting>();

    GameObject* face = ui::Card(root, "Board", kCardSize)->GetGameObject();
    ui::CardHeader(face, "Settings", 170.0f, ui::kHeaderColor);

    BuildSwitchRow(face, TypeToogle::TooggleMusic, "Music", kToggleMusicHandler, kFirstRowY);
    BuildSwitchRow(face, TypeToogle::ToogleSound, "Sound", kToggleSoundHandler, kFirstRowY - kRowStep);
    BuildSwitchRow(face, TypeToogle::ToogleHapic, "Haptic", kToggleHapticHandler,
                   kFirstRowY - 2.0f * kRowStep);
    BuildSwitchRow(face, TypeToogle::ToogleMasterSound, "Master sound", kToggleMasterSoundHandler,
                   kFirstRowY - 3.0f * kRowStep);

    // Anchored to the card's top right corner and pushed 20 further out both ways, so it overhangs
    // the corner.
    ui::MakeButton(face, "ButtonClose", {1.0f, 1.0f}, {20.0f, 20.0f}, {130.0f, 130.0f},
                   ui::ButtonStyle::IconRound, "X", kCloseSettingHandler, panel,
                   [panel] { panel->OnClickClose(); });

    // Created with an empty action because the real one needs the caption's Text, which exists
    // only once the button does. The Bind below supplies it under the same handler name.
    engine::Button* counter = ui::MakeButton(
        face, "ButtonFrameCounter", {0.5f, 0.5f}, {0.0f, kFirstRowY - 4.0f * kRowStep}, kRowSize,
        ui::ButtonStyle::Secondary, FrameCounterCaption(), "OnClickFrameCounter", panel, {});
    engine::Text* counterCaption = counter->GetGameObject()->GetComponentInChildren<engine::Text>(true);
    counter->Bind("OnClickFrameCounter", panel, [counterCaption] {
        // Flips the saved value, taking a missing key as off, so the first tap on a fresh install
        // turns the counter on. The caption is refreshed afterwards because it reads the setting
        // back.
        DevTools::SetShowFrameCounter(!engine::SaveStore::GetBool(SaveKeys::ShowFrameCounter, false));
        if (counterCaption) counterCaption->SetText(FrameCounterCaption());
    });
    engine::Button* yourData =
        ui::MakeButton(face, "ButtonYourData", {0.5f, 0.0f}, {0.0f, 50.0f}, kBottomButtonSize,
                       ui::ButtonStyle::Primary, "YOUR DATA", "OnClickYourData", panel, [] {
                           // The manager is looked up at the moment of the tap, and without one
                           // the tap does nothing.
                           if (UIManager* manager = UIManager::Instance()) manager->Show<PanelYourData>();
                       });
    BuildPrivacyButton(face, yourData->GetGameObject());
    // Created after the settings panel under the same parent, so the data page draws over the
    // settings it was opened from.
    BuildPanelYourData(uiManagerObject);

    // "Board" is the name of the card created above; the backdrop is outside it and does not pop.
    PanelAnimations::Attach(panel, PanelAnimation::Pop, "Board");
    // Shown on demand by the screens' settings buttons.
    root->SetActive(false);
    return panel;
}

}  // namespace content
