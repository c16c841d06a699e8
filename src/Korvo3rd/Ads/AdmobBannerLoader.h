// One banner view of the backfill network, collapsible or normal. AdmobManager drives the
// collapsible one through the screen's banner cycle:
//   loader->OnLoadSuccess = [..] { .. };  loader->OnLoadFail = [..] { .. };
//   loader->LoadBanner();  // a fresh load stays hidden until ShowBanner()
//   loader->ShowBanner();  loader->HideBanner();  loader->DestroyBanner();
// Nothing loads while the adverts are removed or the remote banner switch is off.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "Engine/Core/Component.h"
#include "Platform/Ads/IBackfillAds.h"

class AdmobBannerLoader : public engine::Component {
public:
    /// Editor field: the collapsible unit (with its "collapsible" extra) or the normal one.
    void SetCollapsible(bool collapsible) { _isCollapsible = collapsible; }
    bool IsCollapsible() const { return _isCollapsible; }
    /// BANNER_AD_UNIT_ID_COLLAPSIBLE or BANNER_AD_UNIT_ID_NORMAL, read at each load.
    std::string UnitId() const;
    /// The same, without a copy (valid while the remote values live).
    const std::string& UnitIdRef() const;

    void LoadBanner();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    bool IsLoaded() const { return _isLoaded; }
    bool HasView() const { return static_cast<bool>(_bannerView); }
    bool IsShowing() const { return _bannerView && _bannerView->IsShowing(); }

    std::function<void()> OnLoadSuccess;
    std::function<void()> OnLoadFail;

    /// The view as it stands, for the console's dump.
    nlohmann::json DumpState() const;

protected:
    void OnDestroy() override;

private:
    void RegisterEvents();

    std::shared_ptr<platform::IBannerView> _bannerView;
    std::map<std::string, std::string> _extras;
    bool _isCollapsible = false;
    bool _isLoaded = false;
    int _loads = 0;
};
