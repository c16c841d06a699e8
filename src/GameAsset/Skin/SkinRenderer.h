// Shows one skin dancing in front of its own camera, which renders into a texture; the
// unlock panel and the shop draw that texture. One lives for the whole run, handed out as
// GlobalObject's SkinRenderer.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DrawList2D.h"

#include <string_view>

class CharacterAnimController;

class SkinRenderer : public engine::Component {
public:
    /// Replaces the shown skin by an instance of the template, turned to face the viewer
    /// and dancing. An unknown template, or one without a CharacterAnimController, is
    /// logged and leaves nothing shown.
    void ShowSkin(std::string_view skinTemplate);

    CharacterAnimController* SkinInstance() const { return _skinInstance.Get(); }

    /// Editor field: the camera that films the skin into a texture.
    void SetCamera(engine::Camera* camera) { _camera = camera; }
    engine::Camera* GetCamera() const { return _camera.Get(); }
    /// The texture the skin is rendered into; 0 until the camera has one.
    engine::TextureId Texture() const;

private:
    engine::Ref<CharacterAnimController> _skinInstance;
    engine::Ref<engine::Camera> _camera;
};
