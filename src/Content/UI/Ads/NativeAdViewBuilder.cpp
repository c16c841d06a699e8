/*
 * Builds two kinds of card for the same place in a layout: one that a native advert is poured
 * into, and one with a gameplay tip. The advert card holds two layers over one face, the advert's
 * parts and a grey loading look, and both are handed to NativeAdsUI together with each label and
 * image it has to fill. Neither layer is switched off here. Each card also gets an OnOffNative,
 * with opposite flags, so the two can share a place. Positions on the advert card derive from the
 * size passed in, so one builder serves differently shaped places.
 */
#include "Content/UI/Ads/NativeAdViewBuilder.h"

#include <algorithm>
#include <string>

#include "Content/UI/Kit/UIKit.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Korvo3rd/Ads/Native/NativeAdsUI.h"
#include "Korvo3rd/Ads/Native/OnOffNative.h"

namespace content::ui {
namespace {

using engine::GameObject;
using glm::vec2;
using glm::vec4;

const vec4 kCardFace{1.0f, 0.98f, 0.93f, 1.0f};
const vec4 kCardEdge{0.93f, 0.80f, 0.55f, 1.0f};
const vec4 kBadge{1.0f, 0.62f, 0.16f, 1.0f};
const vec4 kPlaceholder{0.86f, 0.85f, 0.82f, 1.0f};
const vec4 kMuted{0.45f, 0.47f, 0.56f, 1.0f};
const vec4 kCallToAction{0.24f, 0.72f, 0.32f, 1.0f};

// Anchored to the parent's top-left corner, so a negative y moves the label down. Text defaults to
// empty for labels that are filled in later.
engine::Text* LeftLabel(GameObject* parent, const std::string& name, vec2 position, vec2 size, float fontSize,
                        const vec4& color, const std::string& text = "") {
    engine::Text* label =
        Label(Element(parent, name, {0.0f, 1.0f}, position, size), text, fontSize, color, false);
    label->SetAlignment(engine::TextAnchor::MiddleLeft);
    label->SetWrap(true);
    return label;
}

}  // namespace

NativeAdsUI* BuildNativeAdView(GameObject* root, vec2 size) {
    engine::RectTransform::Of(root)->SetSizeDelta(size);
    auto* view = root->AddComponent<NativeAdsUI>();
    root->AddComponent<OnOffNative>()->SetIsNotNative(false);

    // A thin warm edge around the face; the face catches taps between the widgets.
    RoundedBox(root, kCardEdge);
    // Eight units smaller than the root and centred, which leaves a four-unit edge showing on each
    // side.
    GameObject* face = Element(root, "Face", {0.5f, 0.5f}, {0.0f, 0.0f}, size - vec2(8.0f));
    RoundedBox(face, kCardFace);

    const float pad = 24.0f;
    // The icon is a square as high as the card less its padding, and the text takes what the icon
    // and button leave over. For a 900 by 200 card: icon 152, button 230 by 104, text from x 204
    // and 418 wide. The text width comes to size.x - size.y - 282, and the advertiser's line loses
    // 84 more, so the card must be wider than its height plus 366.
    const float iconSide = size.y - 2.0f * pad;
    // The button stops growing at 104 high; on a card 140 high it shrinks to 92 to keep the
    // padding.
    const vec2 ctaSize{230.0f, std::min(104.0f, size.y - 2.0f * pad)};
    const float textX = pad + iconSide + 28.0f;
    const float textWidth = size.x - textX - ctaSize.x - 2.0f * pad;
    const float headlineHeight = size.y * 0.48f;

    // ---- The advert, hidden until it is drawn ----
    GameObject* content = Fill(face, "Content");
    GameObject* iconFrame = Element(content, "IconFrame", {0.0f, 0.5f}, {pad, 0.0f}, {iconSide, iconSide});
    // The decorative images here and below refuse raycasts, so that a tap on them reaches the face
    // behind.
    RoundedBox(iconFrame, {0.90f, 0.92f, 0.97f, 1.0f})->SetRaycastTarget(false);
    auto* icon = Element(iconFrame, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, vec2(iconSide - 8.0f))
                     ->AddComponent<engine::RawImage>();
    icon->SetRaycastTarget(false);
    view->SetIcon(icon);

    view->SetAdHeadline(
        LeftLabel(content, "Headline", {textX, -pad + 4.0f}, {textWidth, headlineHeight}, 40.0f, kInk));
    // The "Ad" badge leads the advertiser's line, as on every native advert.
    GameObject* badge = Element(content, "AdBadge", {0.0f, 0.0f}, {textX, pad + 8.0f}, {68.0f, 42.0f});
    RoundedBox(badge, kBadge)->SetRaycastTarget(false);
    Label(Fill(badge, "Label"), "Ad", 28.0f, kWhite, false);
    // The 84 units are the badge's 68 plus a gap of 16, taken off the width as well so the line
    // still ends where the headline does. The y is counted from the top here, while the badge
    // counts from the bottom.
    view->SetAdAdvertiser(LeftLabel(content, "Advertiser", {textX + 84.0f, -(size.y - pad - 8.0f - 42.0f)},
                                    {textWidth - 84.0f, 42.0f}, 32.0f, kMuted));

    GameObject* cta = Element(content, "CallToActionButton", {1.0f, 0.5f}, {-pad, -6.0f}, ctaSize);
    // The lip has the button's size but sits 8 units lower and is created before the face, so only
    // a darker strip shows along the bottom, like the side of a raised key.
    GameObject* lip = Element(cta, "Lip", {0.5f, 0.0f}, {0.0f, -8.0f}, ctaSize);
    // Only the colour is scaled by 0.7; alpha is given separately so the lip stays opaque.
    RoundedBox(lip, {glm::vec3(kCallToAction) * 0.7f, 1.0f})->SetRaycastTarget(false);
    RoundedBox(Fill(cta, "Face"), kCallToAction)->SetRaycastTarget(false);
    engine::Text* callToAction = Label(Fill(cta, "CallToAction"), "", 42.0f, kWhite, true);
    view->SetAdCallToAction(callToAction);

    auto* adChoices = Element(content, "AdChoices", {1.0f, 1.0f}, {-10.0f, -10.0f}, {40.0f, 40.0f})
                          ->AddComponent<engine::RawImage>();
    adChoices->SetRaycastTarget(false);
    view->SetAdChoices(adChoices);
    view->SetContent(content);

    // ---- The loading look: grey shapes where the parts will be ----
    GameObject* loading = Fill(face, "Loading");
    RoundedBox(Element(loading, "IconPlaceholder", {0.0f, 0.5f}, {pad, 0.0f}, {iconSide, iconSide}),
               kPlaceholder)
        ->SetRaycastTarget(false);
    // The two bars stand in for the headline: the first covers 34 to 74 units from the top, the
    // second 90 to 124, at 60 percent of the width like a short last line.
    RoundedBox(Element(loading, "LinePlaceholder", {0.0f, 1.0f}, {textX, -pad - 10.0f}, {textWidth, 40.0f}),
               kPlaceholder)
        ->SetRaycastTarget(false);
    RoundedBox(Element(loading, "ShortLinePlaceholder", {0.0f, 1.0f}, {textX, -pad - 66.0f},
                       {textWidth * 0.6f, 34.0f}),
               kPlaceholder)
        ->SetRaycastTarget(false);
    // The badge is built again because the one above belongs to the content layer and disappears
    // with it.
    GameObject* loadingBadge = Element(loading, "AdBadge", {0.0f, 0.0f}, {textX, pad + 8.0f}, {68.0f, 42.0f});
    RoundedBox(loadingBadge, kBadge)->SetRaycastTarget(false);
    Label(Fill(loadingBadge, "Label"), "Ad", 28.0f, kWhite, false);
    LeftLabel(loading, "Label", {textX + 84.0f, -(size.y - pad - 8.0f - 42.0f)}, {textWidth, 42.0f}, 32.0f,
              kMuted, "Loading ad...");
    RoundedBox(Element(loading, "CallToActionPlaceholder", {1.0f, 0.5f}, {-pad, -6.0f}, ctaSize),
               kPlaceholder)
        ->SetRaycastTarget(false);
    view->SetLoading(loading);
    return view;
}

GameObject* BuildNativeStandIn(GameObject* parent, vec2 anchor, vec2 position, vec2 size) {
    static const char* const kTips[] = {
        "Tip: freeze the moment the light turns red.",
        "Tip: on the glass bridge, watch where others land.",
        "Tip: tap fast when the energy drink kicks in.",
        "Tip: keep moving when the ice starts to shake.",
        "Tip: trace the honeycomb slowly near the corners.",
        "Tip: on the lava, jump early rather than late.",
    };
    GameObject* root = Element(parent, "NativeStandIn", anchor, position, size);
    // The opposite flag to the advert card's.
    root->AddComponent<OnOffNative>()->SetIsNotNative(true);
    RoundedBox(root, {0.20f, 0.24f, 0.42f, 0.92f})->SetRaycastTarget(false);
    GameObject* mark = Element(root, "Mark", {0.0f, 0.5f}, {28.0f, 0.0f}, {110.0f, 110.0f});
    RoundedBox(mark, kYellow)->SetRaycastTarget(false);
    Label(Fill(mark, "Glyph"), "!", 80.0f, kWhite, true);
    // In turn rather than drawn: building a screen must not move the game's random numbers.
    static size_t next = 0;
    const size_t tip = next++ % std::size(kTips);
    // The text starts at 166, which is the mark's 28 margin, its 110 width and another 28, and
    // ends 34 units short of the right edge.
    engine::Text* text =
        Label(Element(root, "Tip", {0.0f, 0.5f}, {166.0f, 0.0f}, {size.x - 200.0f, size.y - 40.0f}),
              kTips[tip], 42.0f, kWhite, true);
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    text->SetWrap(true);
    return root;
}

}  // namespace content::ui
