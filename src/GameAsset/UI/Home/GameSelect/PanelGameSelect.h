// The game list: one entry per game of the catalog, in catalog order, with a native advert
// unit after every third entry. Choosing a game or closing the list goes through an
// interstitial; the native units hide while the settings panel covers them.
#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/UI/ScrollRect.h"
#include "MyLib/UI/UIPanelBase/UIPanelBase.h"

class MiniGameUIItem;
class NativeAdsUI;

class PanelGameSelect : public UIPanelBase {
public:
    /// Shows the panel at once: active, and the animator (if any) jumps to "Show_immediate".
    void ShowImmediate();
    /// Interstitial "Close_list_minigame", then the list hides and the clouds come back.
    void OnClickClose() override;
    void OnClickSetting();

    // ---- Editor fields ----
    void SetMiniGameScrollView(engine::ScrollRect* scroll) { _miniGameScrollView = scroll; }
    engine::ScrollRect* MiniGameScrollView() const { return _miniGameScrollView.Get(); }
    /// Template names: one list entry (root carries MiniGameUIItem) and one native unit
    /// (root carries NativeAdsUI).
    void SetMiniGameUIPrefab(std::string name) { _miniGameUIPrefab = std::move(name); }
    void SetNativeAdPrefab(std::string name) { _nativeAdPrefab = std::move(name); }
    /// Gap between list children, in UI units.
    float Spacing = 36.0f;

    /// The native units placed in the list.
    std::vector<engine::Ref<NativeAdsUI>> listNative;
    /// The entries, in list order.
    const std::vector<engine::Ref<MiniGameUIItem>>& Items() const { return _items; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildList();
    /// Stacks the active children of the content top to bottom and sizes the content.
    void LayoutList();
    void SetNativeObjectsActive(bool active);
    void SetNativeAdsActive(bool active);

    engine::Ref<engine::ScrollRect> _miniGameScrollView;
    std::string _miniGameUIPrefab;
    std::string _nativeAdPrefab;
    std::vector<engine::Ref<MiniGameUIItem>> _items;
};
