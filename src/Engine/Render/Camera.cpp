/*
 * Turns a camera's transform, field of view and viewport Rect into view and projection matrices,
 * and converts between world points and screen pixels. PixelSize feeds Aspect, which feeds
 * ProjectionMatrix; nothing is cached, so a new target texture or Rect takes effect on the next
 * call. The camera owns its target texture and is in the RenderSystem's list, where Main looks,
 * while enabled.
 */
#include "Engine/Render/Camera.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Render/Renderer.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

const char* ToString(CameraClearFlags flags) {
    switch (flags) {
        case CameraClearFlags::Skybox: return "Skybox";
        case CameraClearFlags::SolidColor: return "SolidColor";
        case CameraClearFlags::Depth: return "Depth";
        case CameraClearFlags::Nothing: return "Nothing";
    }
    return "Unknown";
}

TextureId Camera::SetTargetTexture(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Camera '{}': target texture size {}x{} is not positive; keeping the old target",
                   GetGameObject() ? GetGameObject()->Name() : "", width, height);
        return _targetTexture;
    }
    // Asking for the same size again keeps the texture; another size destroys the old one, so its
    // id must no longer be used.
    if (_targetTexture != 0 && _targetSize == glm::ivec2(width, height)) return _targetTexture;
    ReleaseTargetTexture();
    _targetTexture = Renderer::CreateRenderTarget(width, height);
    // If creation fails (0), the size is cleared too and the camera falls back to the picture
    // size.
    _targetSize = _targetTexture != 0 ? glm::ivec2(width, height) : glm::ivec2(0);
    return _targetTexture;
}

void Camera::ReleaseTargetTexture() {
    if (_targetTexture != 0) Renderer::DestroyTexture(_targetTexture);
    _targetTexture = 0;
    _targetSize = glm::ivec2(0);
}

Camera* Camera::Main() {
    RenderSystem* system = RenderSystem::Find();
    if (!system) return nullptr;
    for (Camera* c : system->Cameras) {
        if (c->GetGameObject()->CompareTag("MainCamera")) return c;
    }
    // With no tagged camera, the first one without a target texture is taken.
    for (Camera* c : system->Cameras) {
        if (c->_targetTexture == 0) return c;
    }
    return nullptr;
}

glm::mat4 Camera::ViewMatrix() const {
    // Our transforms read +x as right when facing +z (as the game's level data does), while GL
    // looks down -z: the view keeps Right() on the right of the screen, which mirrors the
    // handedness, so the renderer treats clockwise triangles on screen as front faces.
    const Transform& t = GetTransform();
    const glm::vec3 r = glm::normalize(t.Right()), u = glm::normalize(t.Up()), f = glm::normalize(t.Forward());
    const glm::vec3 e = t.Position();
    glm::mat4 view(1.0f);
    // glm stores columns, so r, u and -f form the rows. A camera at (0, 0, -10) facing +z puts the
    // world origin at view z -10, which is in front for GL.
    view[0] = {r.x, u.x, -f.x, 0.0f};
    view[1] = {r.y, u.y, -f.y, 0.0f};
    view[2] = {r.z, u.z, -f.z, 0.0f};
    view[3] = {-glm::dot(r, e), -glm::dot(u, e), glm::dot(f, e), 1.0f};
    return view;
}

glm::ivec2 Camera::PixelSize() const {
    const glm::ivec2 full = _targetTexture != 0 ? _targetSize : Renderer::PictureSize();
    // Adding 0.5 rounds to the nearest pixel; the minimum of 1 keeps Aspect from dividing by zero.
    return glm::max(glm::ivec2(glm::vec2(full) * glm::vec2(Rect.z, Rect.w) + 0.5f), glm::ivec2(1));
}

float Camera::Aspect() const {
    const glm::ivec2 size = PixelSize();
    return static_cast<float>(size.x) / static_cast<float>(size.y);
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspective(glm::radians(FieldOfView), Aspect(), NearClipPlane, FarClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 clip = ProjectionMatrix() * ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec3 ndc = glm::vec3(clip) / (clip.w != 0.0f ? clip.w : 1e-6f);
    const glm::ivec2 full = _targetTexture != 0 ? _targetSize : Renderer::PictureSize();
    const glm::vec2 origin = glm::vec2(full) * glm::vec2(Rect.x, Rect.y);
    const glm::vec2 size = glm::vec2(PixelSize());
    const float distance = glm::dot(world - GetTransform().Position(), GetTransform().Forward());
    // Maps -1..1 to pixels inside the viewport. The distance runs along Forward, so it is negative
    // behind the camera.
    return {origin + (glm::vec2(ndc) * 0.5f + 0.5f) * size, distance};
}

void Camera::ScreenPointToRay(const glm::vec2& screen, glm::vec3& origin, glm::vec3& direction) const {
    const glm::ivec2 full = _targetTexture != 0 ? _targetSize : Renderer::PictureSize();
    const glm::vec2 start = glm::vec2(full) * glm::vec2(Rect.x, Rect.y);
    // Reverses the mapping in WorldToScreenPoint: in a full 800x600 view, pixel (600, 300) gives
    // (0.5, 0).
    const glm::vec2 ndc = (screen - start) / glm::vec2(PixelSize()) * 2.0f - 1.0f;
    const glm::mat4 inverse = glm::inverse(ProjectionMatrix() * ViewMatrix());
    // Depths -1 and 1 are GL's near and far planes, so the ray starts on the near plane.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    origin = glm::vec3(nearPoint);
    direction = glm::normalize(glm::vec3(farPoint - nearPoint));
}

void Camera::OnEnable() { RenderSystem::Add(RenderSystem::Get().Cameras, this); }
void Camera::OnDisable() {
    if (auto* s = RenderSystem::Find()) RenderSystem::Remove(s->Cameras, this);
}
// Disabling the camera keeps its target texture, so it is released here.
void Camera::OnDestroy() { ReleaseTargetTexture(); }

}  // namespace engine
