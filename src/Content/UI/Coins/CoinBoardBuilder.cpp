/*
 * Paints a coin and a pill shape in code, turns them into sprites and assembles the coin counter
 * from them. Each picture is computed on first need and its pixels are kept in a static, so a
 * texture can be made again without repainting. Every request for a sprite passes through
 * CachedSprite, which lets the renderer refresh the texture id before it is used. BuildCoinBoard
 * stacks pill, icon and label, then gives the label to the CoinBoard component.
 */
#include "Content/UI/Coins/CoinBoardBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "GameAsset/UI/CoinBoard.h"

namespace content {
namespace {

constexpr int kIconPixels = 128;
constexpr int kPillPixels = 64;

/// Coverage of a disc of the given radius at a pixel centre, antialiased over one pixel.
float Disc(float distance, float radius) {
    // For a radius of 10, a distance of 9.5 or less gives 1, exactly 10 gives 0.5, and 10.5 or
    // more gives 0.
    return std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
}

std::vector<uint8_t> CoinPixels() {
    std::vector<uint8_t> rgba(static_cast<size_t>(kIconPixels * kIconPixels) * 4u, 0);
    const float c = kIconPixels * 0.5f;
    const glm::vec3 rim{0.80f, 0.50f, 0.05f}, face{1.00f, 0.80f, 0.18f}, inner{0.96f, 0.66f, 0.10f},
        shine{1.00f, 0.95f, 0.65f};
    for (int y = 0; y < kIconPixels; ++y) {
        for (int x = 0; x < kIconPixels; ++x) {
            const float px = static_cast<float>(x) + 0.5f - c, py = static_cast<float>(y) + 0.5f - c;
            const float d = std::sqrt(px * px + py * py);
            // The layers are painted from the outside in, each over the last: rim everywhere, face
            // within 86 percent of the radius, darker inner disc within 62 percent. Changing the
            // order would bury the smaller shapes.
            glm::vec3 colour = glm::mix(rim, face, Disc(d, c * 0.86f));
            colour = glm::mix(colour, inner, Disc(d, c * 0.62f));
            // A raised star in the middle, and a highlight on the upper left of the face.
            const float angle = std::atan2(py, px);
            // The star is a disc whose radius varies with the angle. With c at 64 it swings
            // between about 9 and 29 pixels, five times a turn, and the shift by a quarter turn
            // (1.5708) puts one point on the positive y axis.
            const float star = c * (0.30f + 0.16f * std::cos(5.0f * (angle - 1.5708f)));
            colour = glm::mix(colour, face, Disc(d, star));
            const float hx = px + c * 0.35f, hy = py - c * 0.35f;
            colour = glm::mix(colour, shine, 0.6f * Disc(std::sqrt(hx * hx + hy * hy), c * 0.14f));
            uint8_t* p = &rgba[(static_cast<size_t>(y) * kIconPixels + static_cast<size_t>(x)) * 4u];
            p[0] = static_cast<uint8_t>(colour.r * 255.0f);
            p[1] = static_cast<uint8_t>(colour.g * 255.0f);
            p[2] = static_cast<uint8_t>(colour.b * 255.0f);
            // Only alpha cuts out the coin. The radius is one pixel short of the half width, so
            // the soft edge ends at 63.5, inside the texture. Pixels outside keep the rim colour,
            // so filtering at the edge does not mix in black.
            p[3] = static_cast<uint8_t>(Disc(d, c - 1.0f) * 255.0f);
        }
    }
    return rgba;
}

/// A white stadium (fully rounded rectangle) the counter's background is tinted from.
std::vector<uint8_t> PillPixels(int width, int height) {
    // Everything starts as opaque white and only alpha is written below, so a tint shows as its
    // exact colour.
    std::vector<uint8_t> rgba(static_cast<size_t>(width * height) * 4u, 255);
    const float r = height * 0.5f;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Finds the nearest point on the pill's middle line, which runs from r to width - r.
            // At 192 by 64 that is 32 to 160: a pixel in between is measured straight up or down,
            // one further out from the centre of a round end. The width must not be less than the
            // height, or the clamp's bounds would cross.
            const float px = std::clamp(static_cast<float>(x) + 0.5f, r, width - r);
            const float dx = static_cast<float>(x) + 0.5f - px, dy = static_cast<float>(y) + 0.5f - r;
            rgba[(static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 4u + 3u] =
                static_cast<uint8_t>(Disc(std::sqrt(dx * dx + dy * dy), r - 1.0f) * 255.0f);
        }
    }
    return rgba;
}

/// A texture made once per renderer: a restarted renderer forgets the old id.
engine::Sprite CachedSprite(engine::TextureId& id, int width, int height,
                            const std::vector<uint8_t>& (*pixels)()) {
    // This must come before the sprite is made: id starts at 0 and is only filled in by this call.
    // The lambda returns a copy, so the kept pixels stay untouched.
    engine::Renderer::PaintedTexture(id, width, height, [pixels] { return pixels(); });
    return engine::Sprite{
        id, {0.0f, 0.0f, 1.0f, 1.0f}, {static_cast<float>(width), static_cast<float>(height)}};
}

const std::vector<uint8_t>& CoinImage() {
    static const std::vector<uint8_t> pixels = CoinPixels();
    return pixels;
}

const std::vector<uint8_t>& PillImage() {
    static const std::vector<uint8_t> pixels = PillPixels(kPillPixels * 3, kPillPixels);
    return pixels;
}

engine::Sprite PillSprite() {
    // Each picture needs an id of its own that outlives the call; sharing one would mix up the two
    // textures.
    static engine::TextureId id = 0;
    return CachedSprite(id, kPillPixels * 3, kPillPixels, PillImage);
}

}  // namespace

engine::Sprite CoinIconSprite() {
    static engine::TextureId id = 0;
    return CachedSprite(id, kIconPixels, kIconPixels, CoinImage);
}

CoinBoard* BuildCoinBoard(engine::GameObject* parent) {
    using engine::GameObject;
    GameObject* root = GameObject::Create("CoinBoard", parent);
    engine::RectTransform::Of(root)->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {kCoinBoardWidth, kCoinBoardHeight});
    auto* background = root->AddComponent<engine::Image>();
    background->SetSprite(PillSprite());
    background->SetColor({0.10f, 0.12f, 0.22f, 0.72f});
    // The counter only shows; touches go through to whatever is under it.
    background->SetRaycastTarget(false);

    GameObject* icon = GameObject::Create("Icon", root);
    // At 115.5 units the coin is slightly taller than the 110 pill. Centred 55 from the left, it
    // stands out by 2.75 above, below and on the left.
    const float iconSize = kCoinBoardHeight * 1.05f;
    auto* iconRect = engine::RectTransform::Of(icon);
    iconRect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    iconRect->SetPivot({0.5f, 0.5f});
    iconRect->SetAnchoredPosition({kCoinBoardHeight * 0.5f, 0.0f});
    iconRect->SetSizeDelta({iconSize, iconSize});
    auto* iconImage = icon->AddComponent<engine::Image>();
    iconImage->SetSprite(CoinIconSprite());
    iconImage->SetPreserveAspect(true);
    iconImage->SetRaycastTarget(false);

    GameObject* label = GameObject::Create("CoinTxt", root);
    auto* labelRect = engine::RectTransform::Of(label);
    labelRect->Stretch();
    // The text fills the pill to the right of the icon, with a margin at the far end.
    labelRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    labelRect->SetPivot({0.5f, 0.5f});
    // With stretched anchors the size is relative to the parent, so a negative width shrinks the
    // label: 360 - 150 leaves 210. The shift of 65 below then places it from 140 to 350, clear of
    // the coin and 10 units from the right end.
    labelRect->SetSizeDelta({-(kCoinBoardHeight + 40.0f), 0.0f});
    labelRect->SetAnchoredPosition({(kCoinBoardHeight + 40.0f) * 0.5f - 10.0f, 0.0f});
    auto* text = label->AddComponent<engine::Text>();
    text->SetFontSize(64.0f);
    // Aligned right, the number keeps its last digit in place and grows towards the coin.
    text->SetAlignment(engine::TextAnchor::MiddleRight);
    text->SetWrap(false);
    text->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    text->SetOutline(true);
    text->OutlineColor = {0.35f, 0.20f, 0.02f, 1.0f};
    text->OutlineWidth = 3.0f;
    text->SetRaycastTarget(false);
    text->SetText("0");

    auto* board = root->AddComponent<CoinBoard>();
    board->SetCoinTxt(text);
    return board;
}

}  // namespace content
