// Every chicken on the rope, the player's included: it pulls from one side of the rope, and
// once eliminated leaves its team, walks toward the abyss at 3 units a second and, at the
// abyss edge (a trigger tagged "Dead Zone"), tumbles in with a push; landing on the pit's
// floor ("Non Walkable") makes its thud.
#pragma once

#include <glm/glm.hpp>

#include "Engine/Core/Object.h"
#include "GameAsset/MiniGames/PlayerBase.h"

namespace engine {
class Rigidbody;
}

namespace MiniGame::TugOfWar {

class CharacterBehavior : public PlayerBase {
public:
    /// Units per second an eliminated character walks toward the abyss, and the strength of
    /// its push over the edge.
    static constexpr float kAbyssSpeed = 3.0f;

    /// Editor field: the rope is on this character's right.
    void SetIsRightSide(bool right) { _isRightSide = right; }
    bool IsRightSide() const { return _isRightSide; }
    /// Its fall direction (3 units long), set when it is eliminated.
    const glm::vec3& AbyssDir() const { return _abyssDir; }
    /// True once it has gone over the edge.
    bool HasFallen() const { return _hasFallen; }

    /// Leans back on the rope on its own side.
    void StartTug();
    /// Leaves the team and heads for the abyss; nothing when safe or already eliminated.
    void Eliminate() override;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    void Start() override;
    void Update() override;

private:
    void Fall();

    engine::Ref<engine::Rigidbody> _rb;
    glm::vec3 _abyssDir{0.0f};
    bool _isRightSide = false;
    bool _hasFallen = false;
};

}  // namespace MiniGame::TugOfWar
