/*
 * Creates the home look from small pieces: placed or stretched elements, tinted boxes and outlined
 * labels, which the pill button combines into one control. Boxes share a single generated white
 * texture and get their colour from the image tint. The helpers attach components to objects under
 * the caller's parent and return pointers for further setup.
 */
#include "Content/UI/Home/HomeStyle.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace content::home {

engine::Sprite RoundedSprite() {
    constexpr int kSize = 96;
    constexpr float kRadius = 30.0f;
    static engine::TextureId texture = 0;
    // A new renderer (tests open several) forgets earlier textures.
    if (texture == 0 || engine::Renderer::TextureSize(texture) == glm::ivec2(0)) {
        // Starts fully white and opaque; the loop rewrites only alpha, so the image colour alone
        // decides the tint.
        std::vector<uint8_t> rgba(static_cast<size_t>(kSize * kSize) * 4u, 255);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Clamping the pixel centre to 30..66 gives the nearest point of the inner square,
                // and the distance to it shapes the corners. Pixel (0, 0) is about 41.7 away,
                // beyond the radius of 30, so it is clear; pixel (48, 0) is 29.5 away and stays
                // opaque. The 0.5 makes the edge a one-pixel ramp.
                const float cx = std::clamp(x + 0.5f, kRadius, kSize - kRadius);
                const float cy = std::clamp(y + 0.5f, kRadius, kSize - kRadius);
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                const float a = std::clamp(kRadius - d + 0.5f, 0.0f, 1.0f);
                rgba[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4u + 3u] =
                    static_cast<uint8_t>(a * 255.0f);
            }
        }
        texture = engine::Renderer::CreateTexture(kSize, kSize, 4, rgba.data());
    }
    return engine::Sprite{texture, {0.0f, 0.0f, 1.0f, 1.0f}, {static_cast<float>(kSize), static_cast<float>(kSize)}};
}

engine::GameObject* Element(engine::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                            glm::vec2 size) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    engine::RectTransform::Of(object)->Place(anchor, position, size);
    return object;
}

engine::GameObject* Fill(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    engine::RectTransform::Of(object)->Stretch();
    return object;
}

engine::Image* Box(engine::GameObject* object, const glm::vec4& color, bool rounded) {
    auto* image = object->AddComponent<engine::Image>();
    if (rounded) image->SetSprite(RoundedSprite());
    image->SetColor(color);
    return image;
}

engine::Text* Label(engine::GameObject* object, const std::string& text, float size, const glm::vec4& color,
                    bool outline) {
    auto* label = object->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    if (outline) {
        label->SetOutline(true);
        label->OutlineColor = {0.10f, 0.12f, 0.22f, 0.85f};
        // The outline grows with the text but never drops below 2: size 96 gives 5.76, while size
        // 20 would give 1.2 and gets 2.
        label->OutlineWidth = std::max(2.0f, size * 0.06f);
    }
    return label;
}

engine::Button* PillButton(engine::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, const glm::vec4& color, const std::string& caption,
                           const std::string& handlerName, const void* owner, std::function<void()> handler) {
    engine::GameObject* object = Element(parent, name, anchor, position, size);
    // The object itself only catches the touch; a darker lip under the face gives the
    // button its chunky, pressable look.
    Box(object, glm::vec4(0.0f))->SetSprite(engine::Sprite{});
    // Created before the face so the face covers it; shifted down by 12, only its lower edge
    // shows.
    engine::GameObject* lip = Element(object, "Lip", {0.5f, 0.5f}, {0.0f, -12.0f}, size);
    Box(lip, glm::vec4(glm::vec3(color) * 0.72f, 1.0f))->SetRaycastTarget(false);
    engine::Image* face = Box(Fill(object, "Face"), color);
    // Lip, face and label all ignore raycasts, so a press lands on the root object, which carries
    // the button.
    face->SetRaycastTarget(false);
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    button->Bind(handlerName, owner, std::move(handler));
    // The caption takes 42% of the height up to 96: a height of 200 gives 84, and one of 230 would
    // give 96.6 and is capped.
    Label(Fill(object, "Label"), caption, std::min(size.y * 0.42f, 96.0f), kWhite);
    return button;
}

}  // namespace content::home
