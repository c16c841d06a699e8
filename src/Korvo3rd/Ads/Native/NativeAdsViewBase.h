// What NativeAdsUI and NativeAdsNewUI share: a place on a panel that draws one native
// advert with the game's own widgets. On its first frame it checks that adverts are not
// removed and that native adverts are switched on (else it switches itself off for good),
// takes a random cached advert or requests its own, and shows its loading look; the frame
// after the advert is ready it fills the icon, AdChoices mark, headline, call to action
// and advertiser and registers them with the advert, so a tap on any of them is the
// advert's click. Taps can be switched off while something covers the view.
#pragma once

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/Text.h"
#include "Platform/Ads/IBackfillAds.h"

class NativeAdsViewBase : public engine::Component {
public:
    /// Idle until its first frame; Off for good when adverts are removed or switched off.
    enum class State : int32_t { Idle = 0, Loading = 1, Shown = 2, Off = 3 };

    // ---- Editor fields ----
    void SetContent(engine::GameObject* content) { _content = content; }
    void SetIcon(engine::RawImage* icon) { _icon = icon; }
    void SetAdChoices(engine::RawImage* adChoices) { _adChoices = adChoices; }
    void SetAdHeadline(engine::Text* text) { _adHeadline = text; }
    void SetAdCallToAction(engine::Text* text) { _adCallToAction = text; }
    void SetAdAdvertiser(engine::Text* text) { _adAdvertiser = text; }
    void SetLoading(engine::GameObject* loading) { _loading = loading; }

    engine::GameObject* Content() const { return _content.Get(); }
    engine::GameObject* Loading() const { return _loading.Get(); }
    engine::RawImage* Icon() const { return _icon.Get(); }
    engine::RawImage* AdChoices() const { return _adChoices.Get(); }
    engine::Text* AdHeadline() const { return _adHeadline.Get(); }
    engine::Text* AdCallToAction() const { return _adCallToAction.Get(); }
    engine::Text* AdAdvertiser() const { return _adAdvertiser.Get(); }

    State GetState() const { return _state; }
    /// The advert shown (or awaited to be drawn); null while none has arrived.
    const std::shared_ptr<platform::INativeAd>& NativeAd() const { return nativeAd; }
    /// The advert came from the cache rather than a request of this view.
    bool IsFromCache() const { return _fromCache; }
    bool IsActiveNativeAds() const { return _isActive; }
    int Clicks() const { return _clicks; }
    int Impressions() const { return _impressions; }
    /// The unit id of this view's own request.
    std::string GetID() const;

    /// The handler names of the five widgets, after the view's class: "NativeAdsUI/OnClickIcon".
    std::string HandlerName(platform::NativePart part) const;

    /// Every view that has woken, in the order they woke, for the dump.
    static std::vector<NativeAdsViewBase*> All();
    nlohmann::json Dump() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The class's static event that switches every enabled view's taps on and off.
    virtual engine::Event<bool>& ActiveEvent() const = 0;
    /// Its own request also listens for impressions (and logs them).
    virtual bool ListensOwnImpressions() const = 0;
    virtual const char* ClassName() const = 0;

    /// Turns the five widgets' taps (raycast target and tap area) on or off.
    void ApplyActiveNativeAds(bool isActive);

    bool nativeAdLoaded = false;
    std::shared_ptr<platform::INativeAd> nativeAd;

private:
    void RequestNativeAd();
    /// Keeps `ad` as the advert to draw next frame; `ownRequest` when this view reports its paid events.
    void TakeAdvert(std::shared_ptr<platform::INativeAd> ad, bool ownRequest);
    void Draw();
    void OnClickWidget(platform::NativePart part);
    void BindWidgets();
    /// The widget of a part: its graphic and the pointer the advert knows it by.
    engine::Graphic* Widget(platform::NativePart part) const;
    void LetGoOfAdvert();

    engine::Ref<engine::GameObject> _content;
    engine::Ref<engine::RawImage> _icon;
    engine::Ref<engine::RawImage> _adChoices;
    engine::Ref<engine::Text> _adHeadline;
    engine::Ref<engine::Text> _adCallToAction;
    engine::Ref<engine::Text> _adAdvertiser;
    engine::Ref<engine::GameObject> _loading;

    State _state = State::Idle;
    bool _isActive = true;
    bool _fromCache = false;
    bool _widgetsBound = false;
    bool _clickPending = false;
    int64_t _readyFrame = -1;
    int _clicks = 0;
    int _impressions = 0;
};
