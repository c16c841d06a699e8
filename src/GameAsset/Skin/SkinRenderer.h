// Shows one skin dancing in front of its own camera, which renders into a texture that the
// unlock panel and the shop draw in a RawImage:
//
//   SkinRenderer* renderer = SkinRenderer::Instance();
//   renderer->ShowSkin(skin.Id());                 // or ShowSkin("Skin_3")
//   rawImage->SetTexture(renderer->Texture());
//   ...
//   renderer->Clear();                             // when the panel closes: stops filming
//
// One lives for the whole run on the persistent GlobalObject, far from every scene, on the
// preview layer that only its own cameras draw.
#pragma once

#include <string_view>

#include "Engine/Core/Object.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DrawList2D.h"
#include "MyLib/Util/Singleton.h"

class CharacterAnimController;

class SkinRenderer : public Singleton<SkinRenderer> {
public:
    /// The render layer of the skin stage; scene cameras leave it out, the stage's draw it only.
    static constexpr int kPreviewLayer = 30;
    static constexpr uint32_t kPreviewMask = 1u << kPreviewLayer;

    /// The yaw (degrees) that turns a stage's +z along the scene light's horizontal
    /// direction, so a camera looking along +z sees the lit side; 0 without a light.
    static float LightYaw();

    /// Replaces the shown skin by an instance of the template, turned to face the viewer
    /// and dancing. An unknown template, or one without a CharacterAnimController, is
    /// logged and leaves nothing shown.
    void ShowSkin(std::string_view skinTemplate);
    /// The catalog's skin with this id (the first available skin for an unknown id).
    void ShowSkin(int skinId);
    /// Removes the shown skin; the camera stops rendering until the next ShowSkin.
    void Clear();

    CharacterAnimController* SkinInstance() const { return _skinInstance.Get(); }

    /// Editor field: the camera that films the skin into a texture.
    void SetCamera(engine::Camera* camera);
    engine::Camera* GetCamera() const { return _camera.Get(); }
    /// The texture the skin is rendered into; 0 until the camera has one.
    engine::TextureId Texture() const;

protected:
    void OnAwake() override;

private:
    engine::Ref<CharacterAnimController> _skinInstance;
    engine::Ref<engine::Camera> _camera;
};
