/*
 * Composes the game's interface out of engine objects, so that the screens share one look. Most
 * builders make a child with Element or Fill, which set its rectangle, and then give it a picture
 * through RoundedBox or a text through Label. Larger pieces such as cards, buttons and bars stack
 * several of these children from back to front. Decorative parts give up their raycast target,
 * which leaves touches to the part meant to take them. Nothing is remembered between calls: a
 * second call with the same name builds a second object.
 */
#include "Content/UI/Kit/UIKit.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

namespace content::ui {

const char* ToString(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Primary:
            return "Primary";
        case ButtonStyle::Secondary:
            return "Secondary";
        case ButtonStyle::Danger:
            return "Danger";
        case ButtonStyle::IconRound:
            return "IconRound";
    }
    // Reached only by a value outside the four styles, such as one cast from an integer. The
    // switch has no default, so a compiler can warn when a new style lacks its case.
    return "Unknown";
}

glm::vec4 StyleColor(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Primary:
            return kGreen;
        case ButtonStyle::Secondary:
            return kBlue;
        case ButtonStyle::Danger:
            return kRed;
        case ButtonStyle::IconRound:
            return kYellow;
    }
    // A value outside the enum gets the Primary green, so a button still has a visible face.
    return kGreen;
}

// ---- Structure ----

engine::Canvas* MakeCanvas(const std::string& name, int sortOrder, engine::GameObject* parent) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    engine::RectTransform::Of(object)->Stretch();
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->SetSortOrder(sortOrder);
    return canvas;
}

// The pivot follows the anchor, so position measures between matching points of parent and child.
// With anchor {0.5, 0} and position {0, 80}, the middle of the element's bottom edge sits 80 units
// above the parent's bottom edge.
engine::GameObject* Element(engine::GameObject* parent, const std::string& name, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    engine::RectTransform::Of(object)->Place(anchor, position, size);
    return object;
}

engine::GameObject* Fill(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    engine::RectTransform::Of(object)->Stretch();
    return object;
}

// ---- Surfaces ----

engine::Image* Backdrop(engine::GameObject* parent, float alpha) {
    // The raycast target stays on, unlike on the decorative images below; turning it off would let
    // touches through the veil.
    auto* image = Fill(parent, "Backdrop")->AddComponent<engine::Image>();
    image->SetColor({0.05f, 0.06f, 0.12f, alpha});
    return image;
}

// Leaves the raycast target on, so callers that only want decoration switch it off on the returned
// image.
engine::Image* RoundedBox(engine::GameObject* object, const glm::vec4& color) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(RoundedSprite());
    image->SetType(engine::ImageType::Sliced);
    image->SetColor(color);
    return image;
}

engine::Image* Card(engine::GameObject* parent, const std::string& name, glm::vec2 size, glm::vec2 position,
                    const glm::vec4& color) {
    // The named object holds the shadow and the face, so a pop or slide moves them together.
    engine::GameObject* card = Element(parent, name, {0.5f, 0.5f}, position, size);
    // Twenty units larger on each side and moved down 18, so the shadow shows 2 units above the
    // card and 38 below it. It is created before the face, which has to cover it.
    engine::GameObject* shadow =
        Element(card, "Shadow", {0.5f, 0.5f}, {0.0f, -18.0f}, size + glm::vec2(40.0f));
    auto* shade = shadow->AddComponent<engine::Image>();
    shade->SetSprite(ShadowSprite());
    shade->SetType(engine::ImageType::Sliced);
    // The shadow picture is already black, so the white tint changes nothing but its strength.
    shade->SetColor({1.0f, 1.0f, 1.0f, 0.35f});
    shade->SetRaycastTarget(false);
    // The caller gets the face, not the named object: GetGameObject() on the result is "Face", and
    // contents added there lie above the shadow.
    return RoundedBox(Fill(card, "Face"), color);
}

engine::Text* CardHeader(engine::GameObject* card, const std::string& title, float height,
                         const glm::vec4& color) {
    engine::GameObject* band = engine::GameObject::Create("Header", card);
    auto* rect = engine::RectTransform::Of(band);
    // Both anchors lie on the parent's top edge, one at each end. The width therefore follows the
    // card, a size delta of 0 in x meaning no difference, while y is the band's real height. The
    // pivot at the top makes the band hang down inside the card.
    rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetSizeDelta({0.0f, height});
    RoundedBox(band, color)->SetRaycastTarget(false);
    // Half the band's height, up to 84: the default 160 gives 80, and a band of 200 stays at 84.
    return Label(Fill(band, "Title"), title, std::min(height * 0.5f, 84.0f), kWhite, true);
}

// ---- Texts ----

engine::Text* Label(engine::GameObject* object, const std::string& text, float fontSize,
                    const glm::vec4& color, bool outline) {
    auto* label = object->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    // Captions lie over button faces, so a label that took touches would keep the tap from the
    // face.
    label->SetRaycastTarget(false);
    if (outline) {
        label->SetOutline(true);
        label->OutlineColor = kOutline;
        // The outline is 6% of the font size but at least 2 units: size 54 gives 3.24, while size
        // 20 would give 1.2 and gets 2.
        label->OutlineWidth = std::max(2.0f, fontSize * 0.06f);
    }
    return label;
}

engine::Text* Pill(engine::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, const std::string& text, float fontSize, const glm::vec4& color) {
    engine::GameObject* pill = Element(parent, name, anchor, position, size);
    RoundedBox(pill, color)->SetRaycastTarget(false);
    return Label(Fill(pill, "Label"), text, fontSize, kWhite, true);
}

engine::Text* Title(engine::GameObject* parent, const std::string& name, const std::string& text,
                    glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float fontSize) {
    return Label(Element(parent, name, anchor, position, size), text, fontSize, kWhite, true);
}

engine::Text* Body(engine::GameObject* parent, const std::string& name, const std::string& text,
                   glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float fontSize,
                   const glm::vec4& color) {
    return Label(Element(parent, name, anchor, position, size), text, fontSize, color, false);
}

// ---- Controls ----

engine::Button* MakeButton(engine::GameObject* parent, const std::string& name, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, ButtonStyle style, const std::string& caption,
                           const std::string& handlerName, const void* owner, std::function<void()> handler) {
    const bool round = style == ButtonStyle::IconRound;
    // The shorter side is used for both, so the disc stays a circle: {120, 90} becomes 90x90. This
    // comes first because the measures below are taken from the reduced size.
    if (round) size = glm::vec2(std::min(size.x, size.y));
    const glm::vec4 color = StyleColor(style);
    // The lip shows 8% of the height, kept between 6 and 14 units: a height of 150 gives 12, 60
    // gives 6 and 200 gives 14. It reaches that far below the button's own rectangle.
    const float lipDepth = std::clamp(size.y * 0.08f, 6.0f, 14.0f);
    engine::GameObject* object = Element(parent, name, anchor, position, size);

    // A darker lip under the face gives the button its chunky, pressable look; the face
    // takes the touch and shows the pressed tint.
    engine::GameObject* lip = Element(object, "Lip", {0.5f, 0.5f}, {0.0f, -lipDepth}, size);
    engine::GameObject* faceObject = Fill(object, "Face");
    engine::Image* face = nullptr;
    if (round) {
        auto* lipImage = lip->AddComponent<engine::Image>();
        lipImage->SetSprite(CircleSprite());
        // Only the colour channels are darkened; alpha is set to 1, so the lip stays opaque.
        lipImage->SetColor({glm::vec3(color) * 0.7f, 1.0f});
        lipImage->SetRaycastTarget(false);
        face = faceObject->AddComponent<engine::Image>();
        face->SetSprite(CircleSprite());
        face->SetColor(color);
    } else {
        RoundedBox(lip, {glm::vec3(color) * 0.7f, 1.0f})->SetRaycastTarget(false);
        face = RoundedBox(faceObject, color);
    }
    // A lighter band on the upper half of the face, like light on a glossy key.
    engine::GameObject* gloss = Element(faceObject, "Gloss", {0.5f, 1.0f}, {0.0f, -size.y * 0.08f},
                                        {size.x - size.y * 0.3f, size.y * 0.34f});
    // RoundedBox adds its own image, so each branch adds exactly one. On a 560x150 button the band
    // is 515x51 and starts 12 units below the face's top.
    auto* glossImage = round ? gloss->AddComponent<engine::Image>() : RoundedBox(gloss, glm::vec4(1.0f));
    if (round) glossImage->SetSprite(CircleSprite());
    glossImage->SetColor({1.0f, 1.0f, 1.0f, 0.22f});
    glossImage->SetRaycastTarget(false);
    // Shrinks the 40-pixel corners to 16, so that the upper and lower ones fit in the thin band,
    // 51 units tall on a 150-unit button.
    if (!round) glossImage->SetSliceScale(0.4f);

    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    // A button whose handler is bound later gets no listener yet: an empty one would throw
    // on the first tap.
    if (handler) {
        button->Bind(handlerName, owner, std::move(handler));
    } else {
        // The name is recorded even without a handler, so the later binding is not needed to know
        // it.
        button->SetHandlerName(handlerName);
    }
    // A round button's single glyph takes half the height with no upper limit. Other captions take
    // 42%, up to 84: a height of 150 gives 63, and from 200 on it is 84.
    const float fontSize = round ? size.y * 0.5f : std::min(size.y * 0.42f, 84.0f);
    Label(Fill(object, "Label"), caption, fontSize, kWhite, true)->SetWrap(false);
    return button;
}

CoinCounter MakeCoinCounter(engine::GameObject* parent, const std::string& name, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size) {
    CoinCounter counter;
    counter.Root = Element(parent, name, anchor, position, size);
    RoundedBox(counter.Root, {0.10f, 0.12f, 0.22f, 0.55f})->SetRaycastTarget(false);
    // The coin is a little taller than the pill: 121 units on the default 110, so it stands out
    // 5.5 above and below. Its centre lies 38.5 units in, which puts its left edge 22 units
    // outside the pill.
    const float icon = size.y * 1.1f;
    engine::GameObject* iconObject =
        Element(counter.Root, "Icon", {0.0f, 0.5f}, {size.y * 0.35f, 0.0f}, {icon, icon});
    // Place() pins the pivot to the anchor; centre the coin on the pill's left end instead.
    engine::RectTransform::Of(iconObject)->SetPivot({0.5f, 0.5f});
    counter.Icon = iconObject->AddComponent<engine::Image>();
    counter.Icon->SetSprite(CoinSprite());
    counter.Icon->SetRaycastTarget(false);
    // Takes the room the coin leaves. On the default 360x110 the text is 230.2 wide and ends 33
    // units before the right end, so it begins at 96.8, about where the coin stops at 99.
    engine::GameObject* amount = Element(counter.Root, "Amount", {1.0f, 0.5f}, {-size.y * 0.3f, 0.0f},
                                         {size.x - icon * 0.8f - size.y * 0.3f, size.y});
    counter.Amount = Label(amount, "0", size.y * 0.55f, kWhite, true);
    // The right edge stays fixed, so a growing number extends towards the coin, and without
    // wrapping it keeps to one line.
    counter.Amount->SetAlignment(engine::TextAnchor::MiddleRight);
    counter.Amount->SetWrap(false);
    return counter;
}

ProgressBar MakeProgressBar(engine::GameObject* parent, const std::string& name, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size, const glm::vec4& color) {
    ProgressBar bar;
    bar.Root = Element(parent, name, anchor, position, size);
    bar.Track = RoundedBox(bar.Root, kTrack);
    // The corners scale with the bar: a height of 48 gives 0.5, so 20-unit corners that fill 40 of
    // the 48. From 96 up they keep their full size.
    bar.Track->SetSliceScale(std::min(1.0f, size.y / 96.0f));
    bar.Track->SetRaycastTarget(false);
    // The margin of track around the fill is 15% of the height, between 4 and 12 units. A height
    // of 60 gives 9, making the fill 18 units smaller both ways.
    const float inset = std::clamp(size.y * 0.15f, 4.0f, 12.0f);
    engine::GameObject* fill =
        Element(bar.Root, "Fill", {0.5f, 0.5f}, {0.0f, 0.0f}, size - glm::vec2(inset * 2.0f));
    bar.Fill = RoundedBox(fill, color);
    // Borders as tall as the bar, so both ends are nearly half discs.
    bar.Fill->SetSliceScale(std::min(1.0f, (size.y - inset * 2.0f) / 96.0f));
    // Must follow RoundedBox, which sets the type to Sliced; a Filled image is what makes the fill
    // amount count.
    bar.Fill->SetType(engine::ImageType::Filled);
    bar.Fill->SetFillMethod(engine::FillMethod::Horizontal);
    bar.Fill->SetFillOrigin(engine::FillOrigin::Left);
    bar.Fill->SetFillAmount(0.0f);
    bar.Fill->SetRaycastTarget(false);
    return bar;
}

}  // namespace content::ui
