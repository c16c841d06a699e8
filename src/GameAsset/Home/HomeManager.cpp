/*
 * Prepares the home screen when its scene wakes: it shows the selected skin's character, switches
 * to the home music and clears the selected mini-game. DisplaySkin can be called again for another
 * skin. Characters it has built are hidden, not destroyed, and pooled by skin id, so returning to
 * a skin reuses its instance.
 */
#include "GameAsset/Home/HomeManager.h"

#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/SO/SkinInfoSO.h"
#include "GameAsset/Skin/CharacterAnimController.h"
#include "GameAsset/Util/GameServices.h"
#include "MyLib/SoundManager/SoundManager.h"

void HomeManager::OnAwake() {
    _characterPool.clear();
    DataManager* data = DataManager::Instance();
    if (data && data->SkinInfoSO() && data->PlayerData()) {
        DisplaySkin(data->SkinInfoSO()->GetSkin(data->PlayerData()->SelectedSkinID));
    } else {
        engine::Log::Error(
            "HomeManager: no DataManager with a skin catalog and player record; no chicken is shown");
    }

    // The stop is raised before the loop, so it cannot cut off the home music.
    SoundManager::StopAllAudio.Raise();
    // The music stops by itself once this scene's manager is gone.
    engine::Ref<HomeManager> self = this;
    SoundManager::PlayAudioLoop.Raise(SoundType::Music_Home, [self] { return self.Get() != nullptr; });

    GameServices::ShowBackfillBanner(true);
    GameServices::ResumeGameTime();
    if (GameManager* game = GameManager::Instance()) game->SetMiniGameInfo(nullptr);
    engine::Input::SetMultiTouchEnabled(false);
}

void HomeManager::DisplaySkin(const SkinInfo* skin) {
    if (!skin) {
        engine::Log::Error("HomeManager.DisplaySkin: no skin given; the chicken stays as it is");
        return;
    }
    // Hidden before the lookup; if the same skin is asked for again, the pool branch turns it back
    // on.
    if (CharacterAnimController* current = _onScreenPlayer.Get()) current->GetGameObject()->SetActive(false);

    auto pooled = _characterPool.find(skin->Id());
    // A pool entry can remain after its character is gone, so the reference is checked too; a dead
    // one is replaced by a new instance below.
    if (pooled != _characterPool.end() && pooled->second.Get()) {
        _onScreenPlayer = pooled->second;
        _onScreenPlayer->GetGameObject()->SetActive(true);
        return;
    }

    engine::GameObject* parent = _playerSpawnPos.Get() ? _playerSpawnPos->GetGameObject() : nullptr;
    engine::GameObject* instance = engine::Templates::Instantiate(skin->SkinPrefab(), parent);
    CharacterAnimController* character =
        instance ? instance->GetComponent<CharacterAnimController>() : nullptr;
    if (!character) {
        engine::Log::Error(
            "HomeManager.DisplaySkin: skin {} ('{}') has no template with a CharacterAnimController",
            skin->Id(), skin->SkinPrefab());
        // An instance without the controller is of no use here and is removed so it does not stay
        // in the scene.
        if (instance) engine::GameObject::Destroy(instance);
        _onScreenPlayer.Reset();
        return;
    }
    _characterPool[skin->Id()] = character;
    _onScreenPlayer = character;
}
