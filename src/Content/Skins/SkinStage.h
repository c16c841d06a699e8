// The persistent skin stage under GlobalObject: the SkinRenderer (one skin dancing, filmed
// into a texture for the unlock panel and the shop) and the SkinPreview booth that
// photographs each skin once for its icon. Both sit far below every scene, on the preview
// layer that scene cameras do not draw.
#pragma once

namespace engine {
class GameObject;
}
class SkinRenderer;
class SkinPreview;

namespace content {

/// Size of the dancing skin's texture (portrait, like the unlock panel's picture).
inline constexpr int kSkinRendererWidth = 512;
inline constexpr int kSkinRendererHeight = 640;

struct SkinStage {
    SkinRenderer* Renderer = nullptr;
    SkinPreview* Preview = nullptr;
};

/// Builds the renderer and the booth as children of parent (GlobalObject's object).
SkinStage BuildSkinStage(engine::GameObject* parent);

}  // namespace content
