// The running mini-game's own panels (controls, info, shape selection), keyed by type like
// the scene's UIManager, but created and destroyed with the mini-game instance; the newest
// instance is the one Instance() reaches.
#pragma once

#include "MyLib/UI/UIManager/UIManager.h"

class MiniGameUIManager : public PanelManager<MiniGameUIManager> {
public:
    // This registry's hide warning has no blank before "not register".
    MiniGameUIManager() : PanelManager("not register") {}
};
