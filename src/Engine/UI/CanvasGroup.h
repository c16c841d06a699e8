// Controls a whole branch of the UI at once: its alpha multiplies every graphic below, and
// it can make the branch ignore touches (Interactable) or let them pass through
// (BlocksRaycasts). Panels fade with it.
#pragma once

#include "Engine/UI/UIBehaviour.h"

#include <algorithm>

namespace engine {

class CanvasGroup final : public UIBehaviour {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }
    /// False: elements below still catch touches but do nothing with them.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    /// False: touches pass through the branch to whatever lies under it.
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

}  // namespace engine
