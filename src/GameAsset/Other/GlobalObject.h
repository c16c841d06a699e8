// The persistent object that hands out the cross-scene objects: the scene loader, and
// (as their screens land) the skin preview renderer, the resume screen, the rating panel
// and the connectivity gate. It hands the resume screen to the advert policy, which shows
// it on returns from the background.
#pragma once

#include "MyLib/Util/Singleton.h"

class LoadSceneManager;
class PanelRating;
class SkinRenderer;
class PanelNoInternet;
class PanelBack2Game;

class GlobalObject : public Singleton<GlobalObject> {
public:
    GlobalObject() { _dontDestroyOnload = true; }

    LoadSceneManager* GetLoadSceneManager() const { return _loadSceneManager; }
    void SetLoadSceneManager(LoadSceneManager* loader) { _loadSceneManager = loader; }

    SkinRenderer* GetSkinRenderer() const { return _skinRenderer; }
    void SetSkinRenderer(SkinRenderer* renderer) { _skinRenderer = renderer; }

    PanelRating* GetPanelRating() const { return _panelRate; }
    void SetPanelRating(PanelRating* panel) { _panelRate = panel; }
    PanelNoInternet* GetPanelNoInternet() const { return _panelNoInternet; }
    void SetPanelNoInternet(PanelNoInternet* panel) { _panelNoInternet = panel; }
    PanelBack2Game* GetPanelBack2Game() const { return _panelBack2Game; }
    void SetPanelBack2Game(PanelBack2Game* panel) { _panelBack2Game = panel; }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    LoadSceneManager* _loadSceneManager = nullptr;
    SkinRenderer* _skinRenderer = nullptr;
    PanelRating* _panelRate = nullptr;
    PanelNoInternet* _panelNoInternet = nullptr;
    PanelBack2Game* _panelBack2Game = nullptr;
};
