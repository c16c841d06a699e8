/*
 * Detaches every subscriber from all six pointer events, so later touches notify nobody.
 */
#include "Engine/UI/PointerEventArea.h"

namespace engine {

void PointerEventArea::RemoveAllListeners() {
    OnDown.UnsubscribeAll();
    OnUp.UnsubscribeAll();
    OnClick.UnsubscribeAll();
    OnDragBegin.UnsubscribeAll();
    OnDragging.UnsubscribeAll();
    OnDragEnd.UnsubscribeAll();
}

}  // namespace engine
