// The home scene's manager: shows the chicken in the saved skin on its spot (keeping every
// skin shown during the visit hidden for reuse), loops the home music, shows the banner,
// runs the game at normal speed, clears the game selection and turns multi-touch off.
#pragma once

#include <unordered_map>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "MyLib/Util/Singleton.h"

class CharacterAnimController;
class SkinInfo;

class HomeManager : public Singleton<HomeManager> {
public:
    /// Shows the skin on the home chicken, reusing its pooled instance when there is one.
    void DisplaySkin(const SkinInfo* skin);

    /// Editor field: where the displayed chicken stands.
    void SetPlayerSpawnPos(engine::Transform* spawn) { _playerSpawnPos = spawn; }
    engine::Transform* PlayerSpawnPos() const { return _playerSpawnPos.Get(); }

    CharacterAnimController* OnScreenPlayer() const { return _onScreenPlayer.Get(); }
    /// Every skin instance shown during this visit, by skin id.
    const std::unordered_map<int, engine::Ref<CharacterAnimController>>& CharacterPool() const {
        return _characterPool;
    }

    /// Editor field: the cloud effect, hidden while the shop is open.
    engine::Ref<engine::GameObject> CloudFX;

protected:
    void OnAwake() override;

private:
    engine::Ref<engine::Transform> _playerSpawnPos;
    std::unordered_map<int, engine::Ref<CharacterAnimController>> _characterPool;
    engine::Ref<CharacterAnimController> _onScreenPlayer;
};
