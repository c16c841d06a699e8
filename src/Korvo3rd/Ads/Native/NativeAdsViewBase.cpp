/*
 * Shows one native advert through the game's own widgets and passes taps on them to it. Start
 * either switches the view off or binds the widgets and takes an advert from the manager's cache,
 * with a request of its own as the fallback. Both routes meet in TakeAdvert, which subscribes to
 * the advert's events and leaves the drawing to a later Update. A tap runs through OnClickWidget
 * to the advert, whose click event then comes back to be counted. The subclass's static event
 * switches taps on and off for enabled views.
 */
#include "Korvo3rd/Ads/Native/NativeAdsViewBase.h"

#include "Engine/Core/Assets.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/TextureFile.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/Text.h"
#include "Korvo3rd/Ads/AdsManager.h"
#include "Korvo3rd/Ads/Native/NativeAdsManager.h"
#include "Korvo3rd/Firebase/RemoteConfigControl.h"
#include "Platform/Settings/ServiceHub.h"

namespace {

using platform::NativePart;

// Binding, registering and tap switching all loop over this list, so a part left out of it would
// get no button and no tap control.
constexpr std::array<NativePart, 5> kParts{NativePart::Icon, NativePart::AdChoicesLogo, NativePart::Headline,
                                           NativePart::CallToAction, NativePart::Advertiser};

// A function-local static is built on first use, so a view can register without depending on the
// initialization order of other globals.
std::vector<engine::Ref<NativeAdsViewBase>>& Registry() {
    static std::vector<engine::Ref<NativeAdsViewBase>> views;
    return views;
}

const char* HandlerSuffix(NativePart part) {
    switch (part) {
        case NativePart::Icon:
            return "OnClickIcon";
        case NativePart::AdChoicesLogo:
            return "OnClickAdChoices";
        case NativePart::Headline:
            return "OnClickHeadline";
        case NativePart::CallToAction:
            return "OnClickCallToAction";
        case NativePart::Advertiser:
            break;
    }
    return "OnClickAdvertiser";
}

const char* StateName(NativeAdsViewBase::State state) {
    switch (state) {
        case NativeAdsViewBase::State::Idle:
            return "idle";
        case NativeAdsViewBase::State::Loading:
            return "loading";
        case NativeAdsViewBase::State::Shown:
            return "shown";
        case NativeAdsViewBase::State::Off:
            break;
    }
    return "off";
}

// Walks up to the root, putting each parent's name in front: for C under B under A the path grows
// from C to B/C to A/B/C. A null object gives an empty path.
std::string PathOf(const engine::GameObject* object) {
    std::string path;
    for (const engine::GameObject* o = object; o; o = o->Parent())
        path = o->Name() + (path.empty() ? "" : "/") + path;
    return path;
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

/// A picture of the advert by file; an unreadable one leaves the widget clear, not white.
void ShowPicture(engine::RawImage* image, const std::string& file) {
    if (!image) return;
    // Id 0 means no picture, so an empty file name skips loading and ends in the same clear widget
    // as an unreadable file.
    const engine::TextureId texture =
        file.empty() ? 0 : engine::TextureFile::Load(engine::Assets::Path(file));
    image->SetTexture(texture);
    image->SetColor({1.0f, 1.0f, 1.0f, texture != 0 ? 1.0f : 0.0f});
}

}  // namespace

// Dead entries leave the registry only here. The returned pointers are raw, so use them at once
// and do not keep them across frames.
std::vector<NativeAdsViewBase*> NativeAdsViewBase::All() {
    auto& views = Registry();
    std::erase_if(views, [](const engine::Ref<NativeAdsViewBase>& view) { return !view.Get(); });
    std::vector<NativeAdsViewBase*> all;
    all.reserve(views.size());
    for (const auto& view : views) all.push_back(view.Get());
    return all;
}

std::string NativeAdsViewBase::GetID() const {
    return RemoteConfigControl::GetString(EnumRemoteVarible::NATIVE_AD_UNIT_ID);
}

std::string NativeAdsViewBase::HandlerName(NativePart part) const {
    return std::string(ClassName()) + "/" + HandlerSuffix(part);
}

// Registered here and not in OnEnable, so disabled and switched-off views still appear in All.
void NativeAdsViewBase::Awake() {
    Registry().emplace_back(this);
}

void NativeAdsViewBase::OnEnable() {
    // Switched off for good: a panel showing its native area again does not bring it back.
    if (_state == State::Off) {
        GetGameObject()->SetActive(false);
        return;
    }
    // Paired with the Unsubscribe in OnDisable. A disabled view misses switches raised meanwhile
    // and keeps its last _isActive.
    ActiveEvent().Subscribe(this, [this](bool isActive) { ApplyActiveNativeAds(isActive); });
}

void NativeAdsViewBase::OnDisable() {
    ActiveEvent().Unsubscribe(this);
}

void NativeAdsViewBase::Start() {
    if (AdsManager::IsRemoveAds() ||
        !RemoteConfigControl::GetBool(EnumRemoteVarible::native_ad_on_off, true)) {
        _state = State::Off;
        // OnEnable may already have subscribed while the state was not yet Off.
        ActiveEvent().Unsubscribe(this);
        GetGameObject()->SetActive(false);
        return;
    }
    BindWidgets();
    _state = State::Loading;
    NativeAdsManager* manager = NativeAdsManager::Instance();
    if (std::shared_ptr<platform::INativeAd> cached = manager ? manager->GetNativeAd() : nullptr) {
        _fromCache = true;
        TakeAdvert(std::move(cached), false);
    } else {
        RequestNativeAd();
    }
    // Safe after TakeAdvert, because a cached advert is not drawn until a later frame; Draw then
    // reverses these two lines.
    SetShown(_content.Get(), false);
    SetShown(_loading.Get(), true);
}

// An advert taken in frame 100 sets _readyFrame to 100, so frame 100 returns and frame 101 draws.
// Clearing the flag makes each advert drawn once.
void NativeAdsViewBase::Update() {
    // Drawn the frame after the advert arrived, never inside the network's callback.
    if (!nativeAdLoaded || engine::Time::FrameCount() <= _readyFrame) return;
    nativeAdLoaded = false;
    Draw();
}

// The event handlers capture a bare this, and a cached advert can outlive the view, so they must
// be removed here.
void NativeAdsViewBase::OnDestroy() {
    LetGoOfAdvert();
}

void NativeAdsViewBase::RequestNativeAd() {
    platform::IBackfillAds* network = platform::ServiceHub::Backfill();
    if (!network) {
        engine::Log::Warning("{} '{}': no backfill network; it keeps its loading look", ClassName(),
                             PathOf(GetGameObject()));
        return;
    }
    // The answer may come after the view is destroyed; the Ref then yields null and the callback
    // returns.
    engine::Ref<NativeAdsViewBase> self(this);
    network->LoadNative(
        GetID(), [self](std::shared_ptr<platform::INativeAd> ad, std::optional<platform::AdError> error) {
            NativeAdsViewBase* view = self.Get();
            if (!view) return;
            if (error || !ad) {
                // No retry: the view keeps its loading look until it goes.
                engine::Log::Info("{} '{}': its native advert failed to load: {}", view->ClassName(),
                                  PathOf(view->GetGameObject()), error ? error->Message : "no advert");
                return;
            }
            view->TakeAdvert(std::move(ad), true);
        });
}

// The advert must not be null, since it is dereferenced below; both callers check first. Handlers
// on a previous advert are removed before it is replaced, so its later events are not counted
// here.
void NativeAdsViewBase::TakeAdvert(std::shared_ptr<platform::INativeAd> ad, bool ownRequest) {
    LetGoOfAdvert();
    nativeAd = std::move(ad);
    nativeAdLoaded = true;
    _readyFrame = engine::Time::FrameCount();
    platform::INativeAd& advert = *nativeAd;
    advert.OnAdClicked.Subscribe(this, [this] {
        // A cached advert may be on several views; the click is the tapped one's.
        if (!_clickPending) return;
        _clickPending = false;
        ++_clicks;
        engine::Log::Info("{} '{}': native advert clicked", ClassName(), PathOf(GetGameObject()));
    });
    if (!ownRequest) return;
    // A cached advert's revenue and impressions are booked by the cache; only an advert
    // this view asked for is booked here, so each paid event counts once.
    advert.OnPaidEvent.Subscribe(this, [this](platform::AdValue value) {
        NativeAdsManager::ReportPaid(value,
                                     nativeAd ? nativeAd->GetResponseInfo() : platform::ResponseInfo{});
    });
    advert.OnAdImpression.Subscribe(this, [this] {
        ++_impressions;
        NativeAdsManager::CountImpression();
        if (ListensOwnImpressions()) engine::Log::Info("Native_Ad_Impression");
    });
}

// Drops all three events whichever were subscribed: a cached advert has no paid handler from this
// view. The nativeAd pointer itself is kept.
void NativeAdsViewBase::LetGoOfAdvert() {
    if (!nativeAd) return;
    nativeAd->OnAdClicked.Unsubscribe(this);
    nativeAd->OnPaidEvent.Unsubscribe(this);
    nativeAd->OnAdImpression.Unsubscribe(this);
}

void NativeAdsViewBase::Draw() {
    if (!nativeAd) return;
    platform::INativeAd& advert = *nativeAd;
    // OnClickWidget ignores taps until the state is Shown, so this opens the way for them.
    _state = State::Shown;
    SetShown(_content.Get(), true);
    SetShown(_loading.Get(), false);
    ShowPicture(_icon.Get(), advert.GetIconTexture());
    ShowPicture(_adChoices.Get(), advert.GetAdChoicesLogoTexture());
    if (engine::Text* text = _adCallToAction.Get()) text->SetText(advert.GetCallToActionText());
    if (engine::Text* text = _adHeadline.Get()) text->SetText(advert.GetHeadlineText());
    if (engine::Text* text = _adAdvertiser.Get()) text->SetText(advert.GetAdvertiserText());
    for (NativePart part : kParts) {
        // Tells the advert which widget shows which part; OnClickWidget later passes the same
        // widget to PerformClick. Parts without a widget are skipped.
        if (engine::Graphic* widget = Widget(part)) advert.RegisterView(part, widget);
    }
    // Subscribed only at drawing, so impressions a shared advert made earlier through another view
    // are not counted here.
    if (_fromCache) {
        // The cache books the advert's impression; the view still counts the ones it saw.
        advert.OnAdImpression.Subscribe(this, [this] { ++_impressions; });
    }
    // Taps may have been switched off while the advert was loading, so the stored choice is
    // applied again to the widgets now on show.
    ApplyActiveNativeAds(_isActive);
}

// Returns null for a part whose widget is not set, and each caller has to check for that.
engine::Graphic* NativeAdsViewBase::Widget(NativePart part) const {
    switch (part) {
        case NativePart::Icon:
            return _icon.Get();
        case NativePart::AdChoicesLogo:
            return _adChoices.Get();
        case NativePart::Headline:
            return _adHeadline.Get();
        case NativePart::CallToAction:
            return _adCallToAction.Get();
        case NativePart::Advertiser:
            break;
    }
    return _adAdvertiser.Get();
}

void NativeAdsViewBase::BindWidgets() {
    if (_widgetsBound) return;
    _widgetsBound = true;
    for (NativePart part : kParts) {
        engine::Graphic* widget = Widget(part);
        if (!widget) {
            engine::Log::Warning("{} '{}': no {} widget is set; that part is not drawn", ClassName(),
                                 PathOf(GetGameObject()), platform::ToString(part));
            continue;
        }
        engine::GameObject* object = widget->GetGameObject();
        auto* button = object->GetComponent<engine::Button>();
        // A button already on the object is reused, so the widget does not end up with two.
        if (!button) button = object->AddComponent<engine::Button>();
        button->SetTargetGraphic(widget);
        // The part is captured by value because the loop variable changes with each pass, while
        // the handler runs much later.
        button->Bind(HandlerName(part), this, [this, part] { OnClickWidget(part); });
    }
}

void NativeAdsViewBase::OnClickWidget(NativePart part) {
    if (!_isActive || _state != State::Shown || !nativeAd) return;
    engine::Graphic* widget = Widget(part);
    if (!widget) return;
    // Set before PerformClick, since the click event may be raised inside that call. If views A
    // and B share an advert and A is tapped, both get the event, but only A has the flag set and
    // counts it.
    _clickPending = true;
    nativeAd->PerformClick(widget);
}

// The choice is stored even when no advert is there yet, so Draw and OnClickWidget can go by it
// later. Before BindWidgets has run a widget may have no button, hence the check.
void NativeAdsViewBase::ApplyActiveNativeAds(bool isActive) {
    _isActive = isActive;
    for (NativePart part : kParts) {
        engine::Graphic* widget = Widget(part);
        if (!widget) continue;
        widget->SetRaycastTarget(isActive);
        if (auto* button = widget->GetGameObject()->GetComponent<engine::Button>())
            button->SetEnabled(isActive);
    }
}

// State and visibility are separate: a view can be "shown" and still not visible because a parent
// object is inactive.
nlohmann::json NativeAdsViewBase::Dump() const {
    return {{"path", PathOf(GetGameObject())},
            {"kind", ClassName()},
            {"state", StateName(_state)},
            {"visible", GetGameObject()->ActiveInHierarchy()},
            {"tappable", _isActive},
            {"fromCache", _fromCache},
            {"clicks", _clicks},
            {"impressions", _impressions}};
}
