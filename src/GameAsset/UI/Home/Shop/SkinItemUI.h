// One entry of the skin shop's carousel: the skin's chicken standing on its own small stage,
// far below the scene, filmed by the entry's camera into the picture the carousel shows; a
// lock mark while the skin is locked and the equipped or not-equipped mark. The camera films
// only while the entry can be seen (PanelShop::OnTransitionEffect says so), and its texture
// exists only then, so a catalog of hundreds of skins costs a few pictures at a time.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/Text.h"

class CharacterAnimController;
class SkinInfo;

class SkinItemUI : public engine::Component {
public:
    /// Degrees per second of real time the live chicken turns on its stand.
    static constexpr float kTurnSpeed = 40.0f;

    /// Shows the skin: its chicken goes on the stand, turned to face the viewer, when the
    /// entry first comes into view; the lock mark shows while the skin is locked; the
    /// not-equipped mark shows.
    void SetupUI(const SkinInfo* skin);
    /// Saves the skin as unlocked and hides the lock mark.
    void UnlockSkin();
    /// Charges the price and unlocks the skin when the balance covers it; false, charging
    /// nothing, when it does not or when the skin is owned already.
    bool PurchaseSkin();
    void EquipSkin();
    void UnequipSkin();

    const SkinInfo* GetSkinInfo() const { return _skinInfo; }
    /// The chicken on the stand; null until the entry has been in view.
    CharacterAnimController* SkinInstance() const { return _skinInstance.Get(); }
    bool IsEquipped() const;

    /// Films the chicken into the picture (true), or stops and frees the picture (false, the
    /// entry out of sight).
    /// Nothing is filmed while the entry itself is disabled (the shop closed).
    void SetLive(bool live);
    /// Whether the camera is filming now.
    bool IsFilming() const;

    // ---- Editor fields ----
    /// The stand the chicken is put on; it turns while filmed.
    void SetChickenPos(engine::Transform* t) { _chickenPos = t; }
    engine::Transform* ChickenPos() const { return _chickenPos.Get(); }
    /// The whole stage (stand, chicken, camera); a root object this entry owns.
    void SetStage(engine::GameObject* stage) { _stage = stage; }
    engine::GameObject* Stage() const { return _stage.Get(); }
    void SetCamera(engine::Camera* camera) { _camera = camera; }
    void SetView(engine::RawImage* view) { _view = view; }
    engine::RawImage* View() const { return _view.Get(); }
    /// Texture size of the picture, in pixels.
    glm::ivec2 PictureSize{448, 512};
    void SetLock(engine::GameObject* v) { _lock = v; }
    void SetUnequip(engine::GameObject* v) { _unequip = v; }
    void SetEquiped(engine::GameObject* v) { _equiped = v; }
    void SetNameTxt(engine::Text* v) { _nameTxt = v; }
    engine::GameObject* Lock() const { return _lock.Get(); }
    engine::GameObject* Unequip() const { return _unequip.Get(); }
    engine::GameObject* Equiped() const { return _equiped.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ApplyFilming();
    void PlaceChicken();

    const SkinInfo* _skinInfo = nullptr;
    bool _live = false;
    bool _chickenPlaced = false;
    engine::Ref<engine::Transform> _chickenPos;
    engine::Ref<engine::GameObject> _stage;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::RawImage> _view;
    engine::Ref<engine::GameObject> _lock;
    engine::Ref<engine::GameObject> _unequip;
    engine::Ref<engine::GameObject> _equiped;
    engine::Ref<engine::Text> _nameTxt;
    engine::Ref<CharacterAnimController> _skinInstance;
};
