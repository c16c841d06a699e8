/*
 * Draws the test adverts that the platform's ad presenter hands out, and answers for their taps
 * and closes. Full-screen adverts arrive through a callback set in Awake, wait in a queue and are
 * shown one at a time. OnClickClose opens the next one and then tells the finished advert whether
 * it was watched. Banners and medium rectangles are not pushed: each frame SyncViews compares the
 * presenter's view map with the widget sets on screen and moves sets between the shown map and a
 * pool of spares. Build has to run before anything can be drawn, and Dump reports the whole state
 * as JSON.
 */
#include "Content/UI/Ads/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "Content/UI/Ads/ConsentOverlay.h"
#include "Content/UI/Kit/UIKit.h"
#include "Content/UI/Result/ResultSprites.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Korvo3rd/Ads/AdsManager.h"

namespace content::ui {
namespace {
// Keys, networks and unit ids of adverts are short; a longer one only costs an allocation.
constexpr size_t kTextRoom = 64;
}  // namespace

namespace {

// The overlay that woke last. It is cleared in OnDestroy only by the overlay it points at.
AdOverlay* g_instance = nullptr;

// Every test advert promotes the same made-up farm game, as the network's test creatives do.
constexpr const char* kHeadline = "Feather Friends: Farm Run";
constexpr const char* kTagline = "Race your flock across the barnyard!";
// The extra height (view units) of an opened collapsible banner above its strip.
constexpr float kExpandedBannerHeight = 170.0f;

// Any format not listed here, an unknown one included, is titled as a plain interstitial;
// FormatColor falls back the same way.
std::string FormatTitle(const std::string& format) {
    if (format == "REWARDED") return "Rewarded video";
    if (format == "INTER_IMAGE") return "Image interstitial";
    if (format == "APP_OPEN") return "App open";
    return "Interstitial";
}

glm::vec4 FormatColor(const std::string& format) {
    if (format == "REWARDED") return {0.36f, 0.22f, 0.62f, 1.0f};
    if (format == "INTER_IMAGE") return {0.10f, 0.45f, 0.55f, 1.0f};
    if (format == "APP_OPEN") return {0.12f, 0.16f, 0.28f, 1.0f};
    return {0.14f, 0.40f, 0.22f, 1.0f};
}

/// When the close button may appear: app-open adverts at once, rewarded ones after the
/// skip time, the others at the end of their countdown.
float CloseAfter(const platform::AdPresentation& p) {
    if (p.Format == "APP_OPEN") return 0.0f;
    // Capped by the advert's own length, so a short one never holds its close button back past its
    // end: were the skip time 5 s and the advert 3 s, the button would appear at 3 s.
    if (p.Rewarded) return std::min(kRewardedSkipSeconds, p.Seconds);
    return p.Seconds;
}

/// A small yellow "Test Ad" badge, as the networks put on their test creatives.
void TestBadge(engine::GameObject* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
               float fontSize) {
    engine::GameObject* badge = Element(parent, "TestAdBadge", anchor, position, size);
    RoundedBox(badge, kYellow)->SetRaycastTarget(false);
    Label(Fill(badge, "Label"), "Test Ad", fontSize, kInk, false)->SetWrap(false);
}

}  // namespace

AdOverlay* AdOverlay::Instance() {
    return g_instance;
}

void AdOverlay::Awake() {
    g_instance = this;
    // Kept across scene loads once awake (moving it while its scene is built would skip that).
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
    // The callback can outlive this overlay, so it holds a Ref and tests it on each call instead
    // of keeping a raw pointer.
    engine::Ref<AdOverlay> self(this);
    platform::AdPresenter::Set([self](const platform::AdPresentation& p) {
        if (AdOverlay* overlay = self.Get()) {
            overlay->Present(p);
        } else if (p.Close) {
            // The caller still gets its answer when there is no overlay, so it isn't left waiting
            // for a close that can't come.
            p.Close(false);  // nobody can see it: it never played
        }
    });
}

void AdOverlay::Start() {
    // Gives the manager the panel and close button made by Build. The manager may be absent, and
    // then the panel just stays hidden.
    if (AdsManager* ads = AdsManager::Instance()) ads->SetIntersFakePanel(_fakePanel, _fakeClose);
}

void AdOverlay::OnDestroy() {
    // A newer overlay's Awake replaces both the instance and the presenter's callback, so an older
    // one going away must leave them alone.
    if (g_instance == this) {
        g_instance = nullptr;
        // Unregistering comes before the Close calls below, so an advert presented from inside one
        // of them is not routed into the queue being walked.
        platform::AdPresenter::Set({});
    }
    // Adverts still up or waiting close unwatched, so their networks and callers finish.
    if (_current && _current->Close) _current->Close(false);
    for (auto& p : _queue)
        if (p.Close) p.Close(false);
    _current.reset();
    _queue.clear();
}

// Creates every widget once and leaves the panels inactive; the later methods only switch, fill
// and move them. The three roots are made in drawing order: fake panel, views, full screen.
void AdOverlay::Build() {
    engine::GameObject* root = GetGameObject();
    // Under the views: the fake interstitial's veil, with the medium rectangle above it.
    _fakePanel = Fill(root, "PanelIntersFake");
    Backdrop(_fakePanel, 0.92f);
    Title(_fakePanel, "Caption", "Advertisement", {0.5f, 1.0f}, {0.0f, -220.0f}, {900.0f, 120.0f}, 72.0f);
    _fakeClose = MakeButton(_fakePanel, "ButtonClose", {1.0f, 1.0f}, {-110.0f, -110.0f}, {130.0f, 130.0f},
                            ButtonStyle::IconRound, "X", "OnClickCloseIntersFake", this,
                            [] {
                                // The manager is looked up at the tap rather than captured, so the
                                // button holds no pointer that could go stale.
                                if (AdsManager* ads = AdsManager::Instance()) ads->CloseIntersFake_OnClick();
                            })
                     ->GetGameObject();
    _fakePanel->SetActive(false);

    _viewsRoot = Fill(root, "Views");
    // Made with the overlay, so a banner or rectangle turning up in play builds nothing:
    // two banners (the backfill one stands in while the mediation one waits) and a rectangle.
    _spare.reserve(6);
    _caption.reserve(kTextRoom * 2);
    _spare.push_back(NewWidgets(true));
    _spare.push_back(NewWidgets(true));
    _spare.push_back(NewWidgets(false));

    _fullScreen = Fill(root, "FullScreen");
    _fullBackground = _fullScreen->AddComponent<engine::Image>();  // takes every touch behind it
    TestBadge(_fullScreen, {0.0f, 1.0f}, {150.0f, -90.0f}, {220.0f, 80.0f}, 44.0f);
    _sourceText =
        Body(_fullScreen, "Source", "", {0.5f, 1.0f}, {0.0f, -200.0f}, {820.0f, 70.0f}, 36.0f, kWhite);
    _formatText = Title(_fullScreen, "Format", "", {0.5f, 1.0f}, {0.0f, -300.0f}, {1000.0f, 110.0f}, 76.0f);

    // The creative: a card promoting the farm game; tapping anywhere on it is a click.
    engine::Image* card = Card(_fullScreen, "Creative", {860.0f, 980.0f}, {0.0f, 20.0f});
    engine::GameObject* face = card->GetGameObject();
    CardHeader(face, kHeadline, 170.0f, kHeaderColor);
    engine::GameObject* art = Element(face, "Art", {0.5f, 0.5f}, {0.0f, 120.0f}, {380.0f, 380.0f});
    engine::Image* disc = art->AddComponent<engine::Image>();
    disc->SetSprite(CircleSprite());
    disc->SetColor(kGold);
    disc->SetRaycastTarget(false);
    engine::GameObject* play = Element(art, "Play", {0.5f, 0.5f}, {0.0f, 0.0f}, {270.0f, 270.0f});
    engine::Image* playImage = play->AddComponent<engine::Image>();
    playImage->SetSprite(result::AdPlaySprite());
    playImage->SetRaycastTarget(false);
    Body(face, "Tagline", kTagline, {0.5f, 0.0f}, {0.0f, 300.0f}, {760.0f, 120.0f}, 50.0f);
    MakeButton(face, "ButtonInstall", {0.5f, 0.0f}, {0.0f, 110.0f}, {560.0f, 150.0f}, ButtonStyle::Primary,
               "INSTALL", "OnClickAd", this, [this] { OnClickAd(); });

    _countdownText =
        Title(_fullScreen, "Countdown", "", {0.5f, 0.0f}, {0.0f, 300.0f}, {1000.0f, 100.0f}, 64.0f);
    ProgressBar bar =
        MakeProgressBar(_fullScreen, "WatchBar", {0.5f, 0.0f}, {0.0f, 200.0f}, {860.0f, 44.0f}, kYellow);
    _watchBarRoot = bar.Root;
    _watchBar = bar.Fill;
    _closeButton = MakeButton(_fullScreen, "ButtonClose", {1.0f, 1.0f}, {-110.0f, -110.0f}, {130.0f, 130.0f},
                              ButtonStyle::IconRound, "X", "OnClickClose", this, [this] { OnClickClose(); })
                       ->GetGameObject();
    _fullScreen->SetActive(false);
}

// Takes its own copy of the presentation. With an advert already up this one only waits, and
// OnClickClose brings it on in order of arrival.
void AdOverlay::Present(const platform::AdPresentation& presentation) {
    _queue.push_back(presentation);
    if (!_current) OpenNext();
}

// Drops the current advert without calling its Close, so a caller that still owes that answer must
// copy the callback first, as OnClickClose does. With nothing waiting it hides the full-screen
// layer.
void AdOverlay::OpenNext() {
    _current.reset();
    if (_queue.empty()) {
        if (_fullScreen) _fullScreen->SetActive(false);
        return;
    }
    _current = std::move(_queue.front());
    _queue.pop_front();
    // Unscaled time keeps the countdown running while the game's time scale is zero.
    _shownAt = engine::Time::UnscaledTime();
    // Cleared so the former advert's state can't let a tap close this one. The Refresh at the end
    // works it out again, and for an app-open advert it turns true at once.
    _closable = false;
    engine::Log::Info("Test advert on screen: {} from {} ({})", _current->Format, _current->Network,
                      _current->UnitId);
    // The widgets are absent until Build has run; the advert still becomes the current one and its
    // clock starts.
    if (_fullScreen) {
        _fullScreen->SetActive(true);
        _fullBackground->SetColor(FormatColor(_current->Format));
        _formatText->SetText(FormatTitle(_current->Format));
        _sourceText->SetText(_current->Network + "  |  " +
                             (_current->UnitId.empty() ? "no unit id" : _current->UnitId));
        _watchBarRoot->SetActive(_current->Rewarded);
    }
    Refresh();
}

// Seconds since the current advert opened. It means something only while _current is set, because
// _shownAt keeps its last value afterwards.
double AdOverlay::Elapsed() const {
    return engine::Time::UnscaledTime() - _shownAt;
}

// False with no advert up. It measures the full length, not the skip time, so a rewarded advert
// can be closable and still unfinished.
bool AdOverlay::FullScreenFinished() const {
    return _current && Elapsed() >= _current->Seconds;
}

// Reads the panel's own active flag instead of keeping a copy, so it stays right whoever switches
// the panel.
bool AdOverlay::FakeInterstitialShowing() const {
    return _fakePanel && _fakePanel->ActiveSelf();
}
bool AdOverlay::FakeInterstitialClosable() const {
    return FakeInterstitialShowing() && _fakeClose && _fakeClose->ActiveSelf();
}

// Derives the close button, bar and text from the clock alone, so it can be run at any moment and
// as often as needed. OpenNext calls it so a new advert never shows the former one's text for a
// frame.
void AdOverlay::Refresh() {
    if (!_current || !_fullScreen) return;
    const double elapsed = Elapsed();
    // Held at zero because the advert stays up after its time runs out, until the player closes
    // it.
    const double left = std::max(0.0, static_cast<double>(_current->Seconds) - elapsed);
    _closable = elapsed >= CloseAfter(*_current);
    _closeButton->SetActive(_closable);
    // Rounded up, so 2.3 s left reads 3 and the number reaches 0 only when the time is really
    // over.
    const int seconds = static_cast<int>(std::ceil(left));
    if (_current->Rewarded) {
        // An advert with no length counts as full, which also avoids dividing by zero. Otherwise
        // 15 s into a 30 s advert fills half the bar.
        _watchBar->SetFillAmount(_current->Seconds > 0.0f ? static_cast<float>(elapsed / _current->Seconds)
                                                          : 1.0f);
        // With a 10 s advert and a skip time of 5 s, at 6.2 s there are 3.8 s left and the text
        // reads "Reward in 4 s  (closing now skips it)".
        _countdownText->SetText(left > 0.0 ? "Reward in " + std::to_string(seconds) + " s" +
                                                 (_closable ? "  (closing now skips it)" : "")
                                           : "Reward earned!");
    } else if (_current->Format == "APP_OPEN") {
        _countdownText->SetText("Continue to the app with X");
    } else {
        _countdownText->SetText(left > 0.0 ? "Close in " + std::to_string(seconds) : "");
    }
}

void AdOverlay::Update() {
    Refresh();
    SyncViews();
}

void AdOverlay::OnClickClose() {
    // Checked here too and not only through the button's visibility, so a call arriving early or
    // with no advert up does nothing.
    if (!_current || !_closable) return;
    // Must be worked out before OpenNext, which replaces the advert and restarts the clock. Other
    // formats count as watched whenever they are closed; a rewarded one needs its full time.
    const bool watched = !_current->Rewarded || FullScreenFinished();
    // Copied out because OpenNext resets _current, and the callback with it.
    auto close = _current->Close;
    engine::Log::Info(
        "Test advert closed: {}{}", _current->Format,
        _current->Rewarded ? (watched ? " (watched to the end)" : " (skipped, no reward)") : "");
    // The state is moved on before the callback runs. If that callback presents another advert, it
    // queues behind the one now showing, or opens at once if none is.
    OpenNext();
    if (close) close(watched);
}

// A tap leaves the advert open and its clock running. It is counted even when the advert has no
// Click callback, and Dump reports the count.
void AdOverlay::OnClickAd() {
    if (!_current) return;
    ++_clicks;
    engine::Log::Info("Test advert tapped: {}", _current->Format);
    if (_current->Click) _current->Click();
}

// ---- Banners and medium rectangles ----

AdOverlay::ViewWidgets& AdOverlay::WidgetsFor(const std::string& key, const platform::AdView& view) {
    auto it = _views.find(key);
    if (it != _views.end()) return it->second;
    const bool banner = view.Format == "BANNER";
    auto spare = std::find_if(_spare.begin(), _spare.end(),
                              [banner](const auto& n) { return n.mapped().Banner == banner; });
    // No spare of this kind is left, so one is built now; it joins the pool later when its view
    // goes away.
    if (spare == _spare.end()) {
        _spare.push_back(NewWidgets(banner));
        spare = std::prev(_spare.end());
    }
    // The spare leaves the pool by swapping in the last entry, which avoids shifting the rest; the
    // pool's order carries no meaning. Moving the map node itself means the insert below allocates
    // none.
    auto node = std::move(*spare);
    *spare = std::move(_spare.back());
    _spare.pop_back();
    node.key() = key;
    ViewWidgets& w = node.mapped();
    w.Key = key;
    *w.ClickKey = key;
    // Makes Place write the caption again for the new view.
    w.CaptionWritten = false;
    return _views.insert(std::move(node)).position->second;
}

// Builds one hidden set, not yet tied to a view, and returns it as a detached map node that
// WidgetsFor can rekey and insert.
AdOverlay::WidgetNode AdOverlay::NewWidgets(bool banner) {
    ViewWidgets w;
    w.Banner = banner;
    // Shared, since the callbacks below need to see later changes of key while the set itself is
    // moved from holder to holder.
    w.ClickKey = std::make_shared<std::string>();
    w.Root = engine::GameObject::Create(banner ? "Banner" : "MRec", _viewsRoot);
    w.Strip = w.Root->AddComponent<engine::Image>();
    w.Strip->SetRaycastTarget(false);
    w.Creative = Fill(w.Root, "Creative");
    engine::Image* face = RoundedBox(w.Creative, banner ? glm::vec4{0.98f, 0.93f, 0.80f, 1.0f} : kCardColor);
    // Finds the view by key at the moment of the tap. If it has gone by then, or has no Click
    // callback, the tap does nothing, and no pointer to a view is ever kept.
    auto click = [clickKey = w.ClickKey] {
        auto found = platform::AdPresenter::Views().find(*clickKey);
        if (found != platform::AdPresenter::Views().end() && found->second.Click) found->second.Click();
    };
    if (banner) {
        // The strip a banner always shows sits at the bottom and takes the taps; an opened
        // collapsible banner stacks its big creative above it, which the local network draws
        // without taking the screen's touches (only its fold button does), so a screen under
        // it stays playable for the few seconds it is open.
        face->SetRaycastTarget(false);
        engine::GameObject* strip =
            Element(w.Creative, "Strip", {0.5f, 0.0f}, {0.0f, 0.0f}, {900.0f, 140.0f});
        // Kept because Place resizes the strip to the real banner size; the size given here is
        // only a starting one. The same holds for Expanded.
        w.Row = strip;
        // A fully transparent image: it gives the strip's button an area to be touched without
        // covering the face behind it.
        strip->AddComponent<engine::Image>()->SetColor(glm::vec4(0.0f));
        strip->AddComponent<engine::Button>()->Bind("OnClickBanner", this, click);
        TestBadge(strip, {0.0f, 0.5f}, {70.0f, 0.0f}, {110.0f, 46.0f}, 26.0f);
        w.Caption = Label(Element(strip, "Caption", {0.5f, 0.5f}, {50.0f, 0.0f}, {640.0f, 120.0f}), "", 26.0f,
                          kInk, false);
        w.Expanded = Element(w.Creative, "Expanded", {0.5f, 1.0f}, {0.0f, 0.0f}, {900.0f, 500.0f});
        engine::GameObject* head =
            Element(w.Expanded, "Headline", {0.5f, 1.0f}, {-40.0f, -40.0f}, {680.0f, 80.0f});
        engine::Text* headline = Label(head, kHeadline, 50.0f, kHeaderColor, false);
        headline->SetWrap(false);
        headline->SetRaycastTarget(false);
        engine::GameObject* art =
            Element(w.Expanded, "Art", {0.5f, 0.5f}, {-200.0f, -30.0f}, {230.0f, 230.0f});
        engine::Image* disc = art->AddComponent<engine::Image>();
        disc->SetSprite(CircleSprite());
        disc->SetColor(kGold);
        disc->SetRaycastTarget(false);
        engine::Image* play =
            Element(art, "Play", {0.5f, 0.5f}, {0.0f, 0.0f}, {160.0f, 160.0f})->AddComponent<engine::Image>();
        play->SetSprite(result::AdPlaySprite());
        play->SetRaycastTarget(false);
        Body(w.Expanded, "Tagline", kTagline, {0.5f, 0.5f}, {150.0f, 10.0f}, {420.0f, 200.0f}, 40.0f)
            ->SetRaycastTarget(false);
        engine::GameObject* cta =
            Element(w.Expanded, "Install", {0.5f, 0.5f}, {150.0f, -130.0f}, {300.0f, 80.0f});
        RoundedBox(cta, kGreen)->SetRaycastTarget(false);
        engine::Text* install = Label(Fill(cta, "Label"), "INSTALL", 40.0f, kWhite, true);
        install->SetWrap(false);
        install->SetRaycastTarget(false);
        MakeButton(w.Expanded, "ButtonCollapse", {1.0f, 1.0f}, {-60.0f, -60.0f}, {90.0f, 90.0f},
                   ButtonStyle::IconRound, "v", "OnClickCollapseBanner", this, [clickKey = w.ClickKey] {
                       auto found = platform::AdPresenter::Views().find(*clickKey);
                       if (found != platform::AdPresenter::Views().end() && found->second.Collapse)
                           found->second.Collapse();
                   });
    } else {
        // Here the whole creative is the button, while a banner takes taps on its strip alone.
        w.Creative->AddComponent<engine::Button>()->Bind("OnClickMRec", this, click);
        TestBadge(w.Creative, {0.0f, 1.0f}, {80.0f, -40.0f}, {130.0f, 50.0f}, 28.0f);
        engine::GameObject* header =
            Element(w.Creative, "Header", {0.5f, 1.0f}, {0.0f, -130.0f}, {560.0f, 90.0f});
        Label(header, kHeadline, 44.0f, kHeaderColor, false)->SetWrap(false);
        engine::GameObject* art = Element(w.Creative, "Art", {0.5f, 0.5f}, {0.0f, 10.0f}, {180.0f, 180.0f});
        engine::Image* disc = art->AddComponent<engine::Image>();
        disc->SetSprite(CircleSprite());
        disc->SetColor(kGold);
        disc->SetRaycastTarget(false);
        engine::GameObject* play = Element(art, "Play", {0.5f, 0.5f}, {0.0f, 0.0f}, {130.0f, 130.0f});
        engine::Image* playImage = play->AddComponent<engine::Image>();
        playImage->SetSprite(result::AdPlaySprite());
        playImage->SetRaycastTarget(false);
        engine::GameObject* cta =
            Element(w.Creative, "Install", {0.5f, 0.0f}, {0.0f, 150.0f}, {300.0f, 80.0f});
        RoundedBox(cta, kGreen)->SetRaycastTarget(false);
        Label(Fill(cta, "Label"), "INSTALL", 40.0f, kWhite, true)->SetWrap(false);
        w.Caption = Label(Element(w.Creative, "Caption", {0.5f, 0.0f}, {0.0f, 60.0f}, {560.0f, 100.0f}), "",
                          30.0f, kInk, false);
    }
    // Every object of the set gets its rect now: the UI would add the missing ones when the set
    // is first shown, and that happens in play.
    auto withRects = [](auto& self, engine::GameObject* object) -> void {
        engine::RectTransform::Of(object);
        for (const auto& child : object->Children()) self(self, child.get());
    };
    // Runs before the set is hidden and after its last child is made, so no part is missed.
    withRects(withRects, w.Root);
    w.Root->SetActive(false);
    // Room for the keys and caption of the views the set will show, so taking it in play
    // copies them without allocating.
    w.Key.reserve(kTextRoom);
    w.ClickKey->reserve(kTextRoom);
    w.CaptionNetwork.reserve(kTextRoom);
    w.CaptionUnitId.reserve(kTextRoom);
    w.Caption->ReserveText(kTextRoom * 2);
    // A std::map node can only be had by extracting it from a map, so a temporary one makes it.
    // The key's reserved room moves along with it, ready for WidgetsFor to copy a real key in.
    std::string key;
    key.reserve(kTextRoom);
    std::map<std::string, ViewWidgets> holder;
    holder.emplace(std::move(key), std::move(w));
    return holder.extract(holder.begin());
}

// Sizes and positions one set for its view, working in UI units. It may be repeated for the same
// view: all but the caption is simply set again.
void AdOverlay::Place(ViewWidgets& w, const platform::AdView& view) {
    const auto* canvas = GetGameObject()->GetComponent<engine::Canvas>();
    // The lower bound keeps the divisions below from blowing up while the canvas has no scale yet.
    const float scale = canvas ? std::max(0.01f, canvas->ScaleFactor()) : 1.0f;
    // With a density of 2 and a canvas scale of 0.5 one view unit is 4 UI units, so a 320 by 50
    // banner becomes 1280 by 200, and its opened creative adds 170 * 4 = 680 to the height.
    const float toUnits = platform::LocalScreenDensity() / scale;  // view units to UI units
    const glm::vec2 screen = glm::vec2(engine::Input::ScreenSize()) / scale;
    const bool banner = view.Format == "BANNER";
    const glm::vec2 strip = glm::vec2(banner ? 320.0f : 300.0f, banner ? 50.0f : 250.0f) * toUnits;
    const bool expanded = banner && view.Expanded;
    // An opened collapsible banner: the strip plus a creative the height of a medium rectangle.
    const glm::vec2 creative =
        expanded ? glm::vec2(strip.x, strip.y + kExpandedBannerHeight * toUnits) : strip;
    glm::vec2 size = creative;
    // A requested width changes only the root with its background, never beyond the screen; the
    // creative keeps its standard width in the middle of it.
    if (banner && view.Width > 0.0f) size.x = std::min(screen.x, view.Width * toUnits);
    auto* rect = engine::RectTransform::Of(w.Root);
    // An explicit point wins over the named position, but only with both coordinates. It counts
    // down from the top-left corner while UI y grows upwards, hence the minus: y = 100 at 4 units
    // each gives -400.
    if (view.X && view.Y) {
        rect->Place({0.0f, 1.0f}, {*view.X * toUnits, -*view.Y * toUnits}, size);
    } else {
        // Every position other than top or bottom centre ends up in the middle of the screen.
        const float y = view.Position == platform::AdPosition::TopCenter      ? 1.0f
                        : view.Position == platform::AdPosition::BottomCenter ? 0.0f
                                                                              : 0.5f;
        rect->Place({0.5f, y}, {0.0f, 0.0f}, size);
    }
    w.Strip->SetColor({view.Background[0], view.Background[1], view.Background[2], view.Background[3]});
    auto* inner = engine::RectTransform::Of(w.Creative);
    // Four units less in each direction leaves a 2-unit edge of the background showing all round.
    inner->Place({0.5f, 0.5f}, {0.0f, 0.0f}, creative - glm::vec2(4.0f));
    if (banner) {
        auto* stripRect = engine::RectTransform::Of(w.Row);
        stripRect->Place({0.5f, 0.0f}, {0.0f, 0.0f}, strip - glm::vec2(4.0f));
        w.Expanded->SetActive(expanded);
        if (expanded) {
            engine::RectTransform::Of(w.Expanded)
                ->Place({0.5f, 1.0f}, {0.0f, 0.0f}, {strip.x - 4.0f, kExpandedBannerHeight * toUnits - 4.0f});
        }
    }
    // The flag covers what the comparison can't: a new set holds empty names, so a view whose
    // network and unit id are both empty would look already written and get no caption.
    if (!w.CaptionWritten || w.CaptionNetwork != view.Network || w.CaptionUnitId != view.UnitId) {
        w.CaptionWritten = true;
        w.CaptionNetwork = view.Network;
        w.CaptionUnitId = view.UnitId;
        // Written through one kept string: the caption changes with every banner hand-over.
        _caption.clear();
        if (banner) _caption.append(kHeadline).append("\n");
        _caption.append(view.Network).append("  |  ").append(view.UnitId);
        w.Caption->AssignText(_caption);
    }
}

// Called every frame but does its work only after a change. It first frees the sets of views that
// are gone, then serves the present ones, so a banner replaced by one under another key can reuse
// the same widgets.
void AdOverlay::SyncViews() {
    // Leaves before recording the version, so the first call after Build still does a full pass.
    if (!_viewsRoot) return;
    const auto* canvas = GetGameObject()->GetComponent<engine::Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    const glm::ivec2 screen = engine::Input::ScreenSize();
    const uint64_t version = platform::AdPresenter::ViewsVersion();
    // Screen size and canvas scale count as well as the version, because Place turns both into
    // positions and sizes. A change to a view is noticed only if the presenter's version moves
    // with it.
    if (version == _syncedVersion && screen == _syncedScreen && scale == _syncedScale) return;
    _syncedVersion = version;
    _syncedScreen = screen;
    _syncedScale = scale;
    const auto& views = platform::AdPresenter::Views();
    for (auto it = _views.begin(); it != _views.end();) {
        auto found = views.find(it->first);
        if (found == views.end()) {
            // Hidden before it goes back to the pool, since a spare set still has its old content.
            it->second.Root->SetActive(false);
            // The next position is taken first: once its node is extracted, this iterator can't be
            // used to walk the map.
            auto next = std::next(it);
            _spare.push_back(_views.extract(it));
            it = next;
        } else {
            ++it;
        }
    }
    for (const auto& [key, view] : views) {
        const bool visible = view.Loaded && view.Showing;
        auto it = _views.find(key);
        // A view that has never been visible takes no widgets. One that was shown and is now
        // hidden keeps its set, ready to come back.
        if (!visible && it == _views.end()) continue;
        ViewWidgets& w = WidgetsFor(key, view);
        w.Root->SetActive(visible);
        // A hidden view keeps its old layout and is placed afresh on the pass that shows it.
        if (visible) Place(w, view);
    }
}

// Gives x, y, width and height in screen pixels from the top-left corner, or nothing when the
// object is null or inactive anywhere up its parents.
std::optional<std::array<float, 4>> AdOverlay::ScreenRect(const engine::GameObject* object) const {
    if (!object || !object->ActiveInHierarchy()) return std::nullopt;
    auto* rect = engine::RectTransform::Of(const_cast<engine::GameObject*>(object));
    const engine::UIRect r = rect->WorldRect();
    const float height = static_cast<float>(engine::Input::ScreenSize().y);
    // The world rect grows upwards, so the top edge is turned over: on a screen 1920 high, a rect
    // whose upper edge is at 200 gets y = 1720.
    return std::array<float, 4>{r.Min.x, height - r.Max.y, r.Width(), r.Height()};
}

// Reads the state without changing it. Entries with nothing to report are still written as null,
// so a reader finds the same main keys each time.
nlohmann::json AdOverlay::Dump() const {
    nlohmann::json json;
    if (_current) {
        const double elapsed = Elapsed();
        json["screen"] = {{"format", _current->Format},
                          {"network", _current->Network},
                          {"unitId", _current->UnitId},
                          {"seconds", _current->Seconds},
                          {"elapsed", elapsed},
                          {"left", std::max(0.0, static_cast<double>(_current->Seconds) - elapsed)},
                          {"closable", _closable},
                          {"rewarded", _current->Rewarded},
                          {"finished", FullScreenFinished()}};
    } else {
        json["screen"] = nullptr;
    }
    json["waiting"] = _queue.size();
    json["clicks"] = _clicks;
    json["fakeInterstitial"] = {{"showing", FakeInterstitialShowing()},
                                {"closable", FakeInterstitialClosable()}};
    // Set to null first because the loop below also uses null to tell that a slot is still free.
    json["banner"] = nullptr;
    json["mrec"] = nullptr;
    json["backfillBanner"] = nullptr;
    for (const auto& [key, view] : platform::AdPresenter::Views()) {
        nlohmann::json v{{"network", view.Network},
                         {"unitId", view.UnitId},
                         {"loaded", view.Loaded},
                         {"showing", view.Showing},
                         {"position", platform::ToString(view.Position)},
                         {"extras", view.Extras},
                         {"collapsible", view.Collapsible},
                         {"expanded", view.Expanded}};
        // Present only when the view was placed by both coordinates, the same test Place makes.
        if (view.X && view.Y) v["point"] = {*view.X, *view.Y};
        if (view.Format == "BANNER") v["width"] = view.Width;
        auto w = _views.find(key);
        if (w != _views.end()) {
            // A hidden view has no rect entry, as ScreenRect returns nothing for it.
            if (auto r = ScreenRect(w->second.Root)) v["rect"] = *r;
        }
        // One banner and one medium rectangle of the mediation service; others by key.
        const std::string slot = view.Format == "BANNER" ? "banner" : "mrec";
        // Searching from position 0 only makes rfind a test for a prefix. The first matching view
        // in map order takes the plain slot; a second one finds it filled and is listed under
        // "views" by its key.
        if (key.rfind("mediation:", 0) == 0 && json[slot].is_null()) {
            json[slot] = v;
        } else if (key.rfind("backfill:BANNER", 0) == 0 && json["backfillBanner"].is_null()) {
            json["backfillBanner"] = v;  // the screen's one backfill banner, by a plain name
        } else {
            json["views"][key] = v;
        }
    }
    return json;
}

void BuildAdOverlay() {
    engine::Canvas* canvas = MakeCanvas("AdOverlay", kAdOverlaySortOrder);
    // Build is called straight after the component is added, as Refresh and SyncViews do nothing
    // until its roots exist.
    canvas->GetGameObject()->AddComponent<AdOverlay>()->Build();
    BuildConsentOverlay();
}

}  // namespace content::ui
