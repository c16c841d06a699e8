#include "MyLib/Setting/PanelSetting.h"

void PanelSetting::OnEnable() { OnSetting.Raise(); }

void PanelSetting::OnDisable() { OffSetting.Raise(); }
