// The pause panel of the mini-game scene: the game is paused exactly while it is shown.
// Close (the base OnClickClose) resumes; home leaves the game behind a "Back_home"
// interstitial and loads HOME.
#pragma once

#include <string>

#include "MyLib/UI/UIPanelBase/UIPanelBase.h"

class PanelPause : public UIPanelBase {
public:
    /// Button handler: analytics "game_<name>_home", the interstitial, then HOME.
    void OnClickHome();

    /// "game_" + the game's name with blanks as "_" + "_home".
    static std::string HomeEventName(const std::string& gameName);
    static inline const std::string kBackHomePlacement = "Back_home";

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LoadHome();

    // One tap leaves: a second tap while the advert or the load is on its way must not
    // log, advertise or load again.
    bool _isLeaving = false;
};
