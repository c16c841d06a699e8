// The tug-of-war info panel: the time and count of the base panel, and a bar whose marker
// follows the player's distance from the abyss edge (the centre at the start, the left end at
// the edge, the right end at twice the start distance). Outside the middle half of the bar
// the rope is tense: the creak of the rope under strain loops instead of its steady one.
#pragma once

#include <glm/glm.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Physics/BoxCollider.h"  // kept by Ref, which needs the full type
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"  // the base panel keeps its labels by Ref, which needs the full type
#include "GameAsset/UI/MiniGame/PanelInfoBase.h"

namespace MiniGame::TugOfWar {

class PanelInfo : public PanelInfoBase {
public:
    /// Half the width of the calm band, as a share of the bar's width.
    static constexpr float kCalmBand = 0.25f;

    bool IsTense() const { return _isTense; }
    bool IsGameStart() const { return _isGameStart; }
    float StartDistance() const { return _startDistance; }
    const glm::vec3& EndPos() const { return _endPos; }
    /// The marker's x on the bar; 0 is the centre.
    float MarkerX() const;

    // Editor fields.
    void SetProgressBG(engine::RectTransform* background) { _progressBG = background; }
    void SetProgressBar(engine::RectTransform* marker) { _progressBar = marker; }
    void SetDeadZone(engine::BoxCollider* deadZone) { _deadZone = deadZone; }
    /// Shown while the rope is tense (optional).
    void SetTenseWarning(engine::GameObject* warning) { _tenseWarning = warning; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnGameStart();
    void OnGameOver();
    void UpdateMarker();
    void CheckTension();
    void SetTense(bool tense);
    void LoopRopeSound(bool tense);

    engine::Ref<engine::RectTransform> _progressBG;
    engine::Ref<engine::RectTransform> _progressBar;
    engine::Ref<engine::BoxCollider> _deadZone;
    engine::Ref<engine::GameObject> _tenseWarning;
    engine::Ref<engine::GameObject> _player;
    float _startDistance = 0.0f;
    glm::vec3 _endPos{0.0f};
    bool _isGameStart = false;
    bool _isTense = false;
    bool _isStopped = false;
    // False when the bar cannot be measured (no player or dead zone, or a start distance of 0).
    bool _canMeasure = false;
};

}  // namespace MiniGame::TugOfWar
