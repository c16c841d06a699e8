// Eliminates the characters marked for elimination one after another, 0.1 s of game time
// apart, oldest first. Enabled while someone is waiting.
#pragma once

#include "MyLib/Util/Singleton.h"

#include <vector>

class PlayerBase;

class EliminateManager : public Singleton<EliminateManager> {
public:
    /// Marks the character; nothing when it is already tagged or safe.
    void TagPlayer(PlayerBase* player);
    size_t TaggedCount() const { return _taggedPlayers.size(); }

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<engine::Ref<PlayerBase>> _taggedPlayers;
    float _intervalEliminateTime = 0.1f;
    float _coolDownTime = 0.1f;
};

