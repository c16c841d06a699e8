#include "GameAsset/UI/Home/Shop/SkinItemUI.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/SO/SkinInfoSO.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/Skin/SkinRenderer.h"

namespace {

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void SkinItemUI::SetupUI(const SkinInfo* skin) {
    if (!skin) {
        engine::Log::Error("SkinItemUI '{}': no skin to show", GetGameObject()->Name());
        return;
    }
    _skinInfo = skin;
    if (engine::Text* name = _nameTxt.Get()) name->SetText(skin->Name());

    if (CharacterAnimController* old = _skinInstance.Get()) engine::GameObject::Destroy(old->GetGameObject());
    _skinInstance.Reset();
    // The chicken is put on its stand when the entry first comes into view: a catalog of
    // hundreds of skins then costs only the chickens the player has scrolled past.
    _chickenPlaced = false;
    ApplyFilming();

    SetShown(_lock.Get(), !skin->IsUnlocked());
    SetShown(_unequip.Get(), true);
    SetShown(_equiped.Get(), false);
}

void SkinItemUI::UnlockSkin() {
    if (!_skinInfo) return;
    _skinInfo->SetIsUnlocked(true);
    SetShown(_lock.Get(), false);
}

bool SkinItemUI::PurchaseSkin() {
    if (!_skinInfo) return false;
    // An owned skin is never sold twice (a late tap, a console tap on the hidden button).
    if (_skinInfo->IsUnlocked()) return false;
    DataManager* data = DataManager::Instance();
    CurrencyData* currency = data ? data->CurrencyData() : nullptr;
    if (!currency) {
        engine::Log::Error("SkinItemUI: no coin record; skin {} cannot be bought", _skinInfo->Id());
        return false;
    }
    // The refused charge is how a sale the player cannot afford changes nothing.
    if (!currency->UpdateCoin(-_skinInfo->Price(), 0.0f)) return false;
    UnlockSkin();
    return true;
}

void SkinItemUI::EquipSkin() {
    SetShown(_unequip.Get(), false);
    SetShown(_equiped.Get(), true);
}

void SkinItemUI::UnequipSkin() {
    SetShown(_unequip.Get(), true);
    SetShown(_equiped.Get(), false);
}

bool SkinItemUI::IsEquipped() const {
    const engine::GameObject* mark = _equiped.Get();
    return mark && mark->ActiveSelf();
}

void SkinItemUI::SetLive(bool live) {
    if (_live == live) return;
    _live = live;
    ApplyFilming();
}

bool SkinItemUI::IsFilming() const {
    const engine::Camera* camera = _camera.Get();
    return camera && camera->IsActiveAndEnabled();
}

void SkinItemUI::PlaceChicken() {
    _chickenPlaced = true;
    const SkinInfo* skin = _skinInfo;
    engine::Transform* stand = _chickenPos.Get();
    engine::GameObject* instance =
        stand ? engine::Templates::Instantiate(skin->SkinPrefab(), stand->GetGameObject()) : nullptr;
    auto* character = instance ? instance->GetComponent<CharacterAnimController>() : nullptr;
    if (!stand) {
        engine::Log::Error("SkinItemUI '{}': no stand to put skin {} on", GetGameObject()->Name(),
                           skin->Id());
        return;
    }
    if (!character) {
        engine::Log::Error("SkinItemUI: skin {} ('{}') has no template with a CharacterAnimController",
                           skin->Id(), skin->SkinPrefab());
        if (instance) engine::GameObject::Destroy(instance);
        return;
    }
    // Skins face +z; turned about their own vertical axis they face the entry's camera.
    engine::Transform& t = instance->GetTransform();
    t.SetLocalRotation(t.LocalRotation() * engine::Transform::Euler({0.0f, 180.0f, 0.0f}));
    // Only the entry's own camera may see the chicken, never a scene camera.
    instance->SetLayerRecursively(SkinRenderer::kPreviewLayer);
    _skinInstance = character;
}

void SkinItemUI::ApplyFilming() {
    const bool film = _live && IsActiveAndEnabled();
    if (film && _skinInfo && !_chickenPlaced) PlaceChicken();
    if (engine::GameObject* stage = _stage.Get()) stage->SetActive(film);
    engine::Camera* camera = _camera.Get();
    engine::RawImage* view = _view.Get();
    if (film && camera && camera->TargetTexture() == 0)
        camera->SetTargetTexture(PictureSize.x, PictureSize.y);
    // Out of sight the picture goes too, so only the entries on screen hold a texture; a
    // closed shop keeps the few it has and opens again without making them anew.
    if (!_live && camera && camera->TargetTexture() != 0) camera->ReleaseTargetTexture();
    if (view) {
        const engine::TextureId texture = film && camera ? camera->TargetTexture() : 0;
        view->SetTexture(texture);
        // Without a picture the view stays clear rather than a white box.
        view->SetColor({1.0f, 1.0f, 1.0f, texture != 0 ? 1.0f : 0.0f});
    }
}

void SkinItemUI::OnEnable() {
    ApplyFilming();
}

void SkinItemUI::OnDisable() {
    ApplyFilming();
}

void SkinItemUI::OnDestroy() {
    // The stage is a root object of the scene; it goes with the entry.
    if (engine::GameObject* stage = _stage.Get()) engine::GameObject::Destroy(stage);
}

void SkinItemUI::Update() {
    if (!_live) return;
    if (engine::Transform* stand = _chickenPos.Get()) {
        stand->Rotate({0.0f, kTurnSpeed * engine::Time::UnscaledDeltaTime(), 0.0f});
    }
}
