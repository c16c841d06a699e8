/*
 * Draws a progress share as a filled image, a moving icon and a percent label. Show places the
 * icon using the width stored by ReadFillWidth, so measure first, and again if the bar is resized;
 * until then the icon stays at x 0.
 */
#include "GameAsset/UI/LoadingBar/LoadingBar.h"

#include <cmath>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "GameAsset/Other/GlobalObject.h"
#include "Korvo3rd/NoInternet/Scripts/PanelNoInternet.h"

void LoadingBar::Configure(engine::Image* fill, engine::RectTransform* icon, engine::Text* percentLabel) {
    _fill = fill;
    _icon = icon;
    _percentLabel = percentLabel;
}

bool LoadingBar::ReadFillWidth() {
    engine::Image* fill = _fill.Get();
    if (!fill) return false;
    _fillWidth = engine::RectTransform::Of(fill->GetGameObject())->LocalRect().Width();
    return true;
}

void LoadingBar::Show(float fill) {
    if (engine::Image* image = _fill.Get()) image->SetFillAmount(fill);
    if (engine::RectTransform* icon = _icon.Get()) icon->SetAnchoredPosition({fill * _fillWidth, 0.0f});
    // The small addition absorbs float error: a product of 28.99999 still reads 29%, not 28%.
    const int percent = static_cast<int>(std::floor(fill * 100.0f + 1e-4f));
    // The label's text is rebuilt only when the whole percent changes.
    if (percent == _shownPercent) return;
    _shownPercent = percent;
    if (engine::Text* label = _percentLabel.Get()) label->SetText(std::to_string(percent) + "%");
}

bool LoadingBar::IsHeldByOfflineGate() {
    GlobalObject* global = GlobalObject::Instance();
    PanelNoInternet* gate = global ? global->GetPanelNoInternet() : nullptr;
    return gate && gate->IsShow();
}
