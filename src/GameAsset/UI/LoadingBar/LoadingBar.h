// The fake-progress bar both loading screens draw: the filled image, an icon riding its
// leading edge and an optional percentage label, and the offline gate that holds it still.
// The screens own the timing; this only shows a fill.
#pragma once

#include "Engine/Core/Object.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

class LoadingBar {
public:
    /// The filled bar, the icon on its leading edge (a child of the bar anchored at its left
    /// edge) and the optional label.
    void Configure(engine::Image* fill, engine::RectTransform* icon, engine::Text* percentLabel);
    engine::Image* Fill() const { return _fill.Get(); }

    /// Measures the bar for the icon's travel; false (and nothing measured) with no bar.
    bool ReadFillWidth();
    /// Fills the bar to the share (0..1), moves the icon along and relabels on a new percent.
    void Show(float fill);

    /// True while the device is offline and the connectivity gate is up: the bars hold still.
    static bool IsHeldByOfflineGate();

private:
    engine::Ref<engine::Image> _fill;
    engine::Ref<engine::RectTransform> _icon;
    engine::Ref<engine::Text> _percentLabel;
    float _fillWidth = 0.0f;
    int _shownPercent = -1;
};
