// The phone's advert layer in the window and headless alike: the local networks' test
// adverts drawn over everything on a canvas of their own. A full-screen advert (an
// interstitial, an image interstitial, a rewarded or an app-open one) fills the screen,
// plainly labelled with its network and unit id, counts down, and shows its close button
// when its format allows ("AdOverlay/OnClickClose"; a rewarded one may be skipped after a
// few seconds and pays only when watched to its end); a tap on it ("AdOverlay/OnClickAd")
// reports a click. The mediation banner is a strip at its position, the medium rectangle a
// card at its place (a collapsible banner opens tall, with a fold button,
// "AdOverlay/OnClickCollapseBanner", that folds it to a strip); the fake interstitial's panel sits under the
// medium rectangle with its own close button ("AdOverlay/OnClickCloseIntersFake").
#pragma once

#include <array>
#include <deque>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Platform/Ads/AdPresenter.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace content::ui {

/// Above every panel, the touch blocker and the scene fade: adverts cover the app.
inline constexpr int kAdOverlaySortOrder = 2000;
/// A rewarded advert can be skipped (without its reward) after this many seconds.
inline constexpr float kRewardedSkipSeconds = 5.0f;

class AdOverlay final : public engine::Component {
public:
    static AdOverlay* Instance();

    /// The network hands a full-screen advert over; one waits while another is up.
    void Present(const platform::AdPresentation& presentation);
    bool FullScreenShowing() const { return _current.has_value(); }
    bool FullScreenClosable() const { return _current && _closable; }
    bool FullScreenRewarded() const { return _current && _current->Rewarded; }
    /// Watched to its end: its countdown is over.
    bool FullScreenFinished() const;
    bool FakeInterstitialShowing() const;
    bool FakeInterstitialClosable() const;

    /// Handler paths a tap reaches, for the console and the simulator.
    static constexpr const char* kClose = "AdOverlay/OnClickClose";
    static constexpr const char* kClickAd = "AdOverlay/OnClickAd";
    static constexpr const char* kCloseFake = "AdOverlay/OnClickCloseIntersFake";
    static constexpr const char* kClickBanner = "AdOverlay/OnClickBanner";
    static constexpr const char* kClickMRec = "AdOverlay/OnClickMRec";
    static constexpr const char* kCollapseBanner = "AdOverlay/OnClickCollapseBanner";

    /// What is on screen: the full-screen advert, the banner, the medium rectangle.
    nlohmann::json Dump() const;

    /// Builds the widgets; called once by BuildAdOverlay.
    void Build();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct ViewWidgets {
        engine::GameObject* Root = nullptr;
        engine::Image* Strip = nullptr;
        engine::GameObject* Creative = nullptr;
        engine::Text* Caption = nullptr;
        engine::GameObject* Row = nullptr;       // a banner's strip, at its bottom
        engine::GameObject* Expanded = nullptr;  // a collapsible banner's opened part
        std::string Key;
        // The key the widget's taps look up; shared with its handlers, so a parked set can
        // serve the next view of its format.
        std::shared_ptr<std::string> ClickKey;
        bool Banner = false;
        // What the caption was written for: it is rebuilt only when the advert changes.
        std::string CaptionNetwork;
        std::string CaptionUnitId;
        bool CaptionWritten = false;
    };

    void OpenNext();
    void Refresh();
    void OnClickClose();
    void OnClickAd();
    void SyncViews();
    using WidgetNode = std::map<std::string, ViewWidgets>::node_type;
    ViewWidgets& WidgetsFor(const std::string& key, const platform::AdView& view);
    /// A view's widget set, inactive, ready to be given a key.
    WidgetNode NewWidgets(bool banner);
    void Place(ViewWidgets& widgets, const platform::AdView& view);
    /// The screen-pixel rectangle (top-left origin, as a screenshot) of a view.
    std::optional<std::array<float, 4>> ScreenRect(const engine::GameObject* object) const;
    double Elapsed() const;

    std::optional<platform::AdPresentation> _current;
    std::deque<platform::AdPresentation> _queue;
    double _shownAt = 0.0;
    bool _closable = false;
    int _clicks = 0;

    engine::GameObject* _fullScreen = nullptr;
    engine::Image* _fullBackground = nullptr;
    engine::Text* _formatText = nullptr;
    engine::Text* _sourceText = nullptr;
    engine::Text* _countdownText = nullptr;
    engine::Image* _watchBar = nullptr;
    engine::GameObject* _watchBarRoot = nullptr;
    engine::GameObject* _closeButton = nullptr;
    engine::GameObject* _fakePanel = nullptr;
    engine::GameObject* _fakeClose = nullptr;
    engine::GameObject* _viewsRoot = nullptr;
    std::map<std::string, ViewWidgets> _views;
    // Widgets of views that went away, kept (inactive) for the next view of the same format:
    // a banner is replaced by a new one every refresh, and building its widgets anew each
    // time allocated hundreds of times in what is otherwise a quiet frame.
    std::vector<WidgetNode> _spare;
    std::string _caption;  // the caption being written, kept for its room
    // What the views' widgets were last laid out for: the views' version, the screen and the
    // canvas scale. A frame with all three unchanged has nothing to lay out.
    uint64_t _syncedVersion = 0;
    glm::ivec2 _syncedScreen{-1, -1};
    float _syncedScale = -1.0f;
};

/// Creates the persistent advert layer (a root object kept across scene loads).
void BuildAdOverlay();
/// The "ad" verbs and the "ads" section of the dump.
void RegisterAdConsole();

}  // namespace content::ui
