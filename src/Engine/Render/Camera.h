// A perspective camera: what part of the world is drawn, from where, into which part of the
// picture or into its own texture (the skin preview shows that texture in a raw image).
// Cameras draw in Depth order; texture cameras before the screen.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Render/DrawList2D.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

enum class CameraClearFlags : int32_t { Skybox = 0, SolidColor = 1, Depth = 2, Nothing = 3 };
const char* ToString(CameraClearFlags flags);

class Camera final : public Component {
public:
    float FieldOfView = 60.0f;  // vertical, degrees
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.0f;
    CameraClearFlags ClearFlags = CameraClearFlags::Skybox;
    glm::vec4 BackgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float Depth = 0.0f;
    /// Normalised viewport (x, y, width, height) in the picture or the target texture.
    glm::vec4 Rect{0.0f, 0.0f, 1.0f, 1.0f};
    /// Bit n set: objects on layer n are drawn.
    uint32_t CullingMask = 0xffffffffu;

    /// Renders into a texture of this size from now on; the returned id (also TargetTexture())
    /// can be drawn by the UI. Calling again with a new size replaces the texture.
    TextureId SetTargetTexture(int width, int height);
    void ReleaseTargetTexture();
    TextureId TargetTexture() const { return _targetTexture; }
    glm::ivec2 TargetSize() const { return _targetSize; }

    /// The camera tagged "MainCamera", else the first one drawing to the screen; null if none.
    static Camera* Main();

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    /// Width over height of what this camera draws into.
    float Aspect() const;
    /// Pixel size of the area this camera draws into.
    glm::ivec2 PixelSize() const;
    /// Picture pixels (origin bottom-left) and, in z, the distance in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    /// The ray from the camera through a picture pixel (origin bottom-left).
    void ScreenPointToRay(const glm::vec2& screen, glm::vec3& origin, glm::vec3& direction) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    TextureId _targetTexture = 0;
    glm::ivec2 _targetSize{0};
};

}  // namespace engine
