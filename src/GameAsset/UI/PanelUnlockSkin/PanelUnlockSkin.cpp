/*
 * Prepares the picture of a skin and opens the panel on it. Show sets up the renderer, picture and
 * sound first and leaves the opening to UIPanelBase. When the panel is enabled, OnEnable places
 * the content for the kind of user and raises OnUnlockSkin. From there until OnDisable the panel
 * listens for the settings panel and switches its native area off and on with it.
 */
#include "GameAsset/UI/PanelUnlockSkin/PanelUnlockSkin.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/RawImage.h"
#include "GameAsset/Other/GlobalObject.h"
#include "GameAsset/SO/SkinInfoSO.h"
#include "GameAsset/Skin/SkinRenderer.h"
#include "GameAsset/UI/MiniGame/Detail/ResultServices.h"
#include "MyLib/Setting/PanelSetting.h"

void PanelUnlockSkin::Show(const SkinInfo& skinInfo) {
    GlobalObject* global = GlobalObject::Instance();
    // The global object's renderer comes first; the static instance serves when there is no global
    // object or it holds none.
    SkinRenderer* renderer =
        global && global->GetSkinRenderer() ? global->GetSkinRenderer() : SkinRenderer::Instance();
    engine::GameObject* skin = _skin.Get();
    engine::RawImage* picture = skin ? skin->GetComponent<engine::RawImage>() : nullptr;
    if (renderer) renderer->ShowSkin(skinInfo.SkinPrefab());
    if (picture) {
        // With nothing filmed the picture stays clear rather than a blank white box.
        const engine::TextureId texture = renderer ? renderer->Texture() : 0;
        picture->SetTexture(texture);
        picture->SetColor({1.0f, 1.0f, 1.0f, texture != 0 ? 1.0f : 0.0f});
    }
    if (!renderer) {
        engine::Log::Error("PanelUnlockSkin: no SkinRenderer in this run; skin {} is shown without its dance",
                           skinInfo.Id());
    }
    ResultServices::PlaySound(SoundType::SFX_Unlock_New_Skin);
    UIPanelBase::Show();
}

void PanelUnlockSkin::SetUI() {
    using ResultServices::SetLocalPosition;
    if (GameServices::IsUserOrganic()) {
        SetLocalPosition(_light.Get(), {0.0f, 0.0f, 1000.0f});
        SetLocalPosition(_skin.Get(), {0.0f, 0.0f, 0.0f});
    } else {
        // Both parts move up by 300 together, so the light stays lined up with the skin, which is
        // also scaled to 80%.
        SetLocalPosition(_light.Get(), {0.0f, 300.0f, 1000.0f});
        SetLocalPosition(_skin.Get(), {0.0f, 300.0f, 0.0f});
        if (engine::GameObject* skin = _skin.Get()) skin->GetTransform().SetLocalScale(glm::vec3(0.8f));
    }
}

void PanelUnlockSkin::OnEnable() {
    SetUI();
    OnUnlockSkin.Raise();
    // Only non-organic users have a native area to make way for the settings panel.
    PanelSetting::OnSetting.Subscribe(this, [this] {
        if (!GameServices::IsUserOrganic()) ResultServices::SetActive(_native.Get(), false);
    });
    PanelSetting::OffSetting.Subscribe(this, [this] {
        if (!GameServices::IsUserOrganic()) ResultServices::SetActive(_native.Get(), true);
    });
}

void PanelUnlockSkin::OnDisable() {
    OffUnlockSkin.Raise();
    // The handlers capture this, so they are removed here and do not run for a disabled panel;
    // OnEnable subscribes them again.
    PanelSetting::OnSetting.Unsubscribe(this);
    PanelSetting::OffSetting.Unsubscribe(this);
}
