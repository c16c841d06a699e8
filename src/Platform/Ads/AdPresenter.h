// The phone's screen as the local advert networks see it. A full-screen advert is handed to
// the installed presenter (the game's advert overlay), which draws it and decides when it
// closes; with none installed (SDK tests) it "displays" for its time and closes itself.
// Banners and medium rectangles publish their state here so the overlay can draw them.
// Also holds the faults a tester asked for: "the next load or show of this format fails".
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "Engine/Core/Function.h"
#include "Platform/Ads/AdTypes.h"

namespace platform {

struct AdPresentation {
    std::string Format;  // "INTER", "REWARDED", "INTER_IMAGE", "APP_OPEN"
    std::string Network;
    std::string UnitId;
    float Seconds = 5.0f;  // how long the advert plays before it may be closed
    bool Rewarded = false;
    /// Call once when the advert leaves the screen; `watched`: it ran to the end (reward).
    std::function<void(bool watched)> Close;
    /// The player tapped the advert (it stays on screen).
    std::function<void()> Click;
};

/// A banner or medium rectangle as it stands. Sizes and points are view units (dp); a
/// point, when set, is the view's top-left corner measured from the screen's top-left.
struct AdView {
    std::string Format;  // "BANNER", "MREC"
    std::string Network;
    std::string UnitId;
    AdPosition Position = AdPosition::BottomCenter;
    std::optional<float> X, Y;
    float Width = 0.0f;  // 0: the format's own width
    float Height = 0.0f;
    float Background[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool Loaded = false;
    bool Showing = false;
    std::map<std::string, std::string> Extras;
    engine::Function<void()> Click;
    /// A collapsible banner (its request asked for it) opens expanded; Collapse folds it.
    bool Collapsible = false;
    bool Expanded = false;
    engine::Function<void()> Collapse;
};

/// The consent service's forms: the first ask, and the privacy options opened later.
enum class ConsentFormKind : int32_t { Consent = 0, PrivacyOptions = 1 };
const char* ToString(ConsentFormKind kind);

struct ConsentForm {
    ConsentFormKind Kind = ConsentFormKind::Consent;
    /// The choice the user made before, for the privacy options; none on a first ask.
    std::optional<bool> Current;
    /// Call once with the user's answer: true consents, false does not.
    std::function<void(bool consented)> Answer;
};

/// Where a tester's fault strikes: the next load, the next show, or whichever comes first.
enum class AdFaultStage : int32_t { Any = 0, Load = 1, Show = 2 };

class AdPresenter {
public:
    static void Set(std::function<void(const AdPresentation&)> presenter);
    static bool HasPresenter();
    /// Hands the advert to the presenter, or closes it after its time (unscaled) when none.
    static void Present(AdPresentation presentation);

    /// Creates or replaces the view under `key` ("mediation:BANNER:unit"). The table keeps the
    /// entries of removed views and fills them again, so a banner's refresh does not allocate.
    static void PublishView(const std::string& key, const AdView& view);
    static void RemoveView(const std::string& key);
    static const std::map<std::string, AdView>& Views();
    /// Counts every change to the views (published, removed, forgotten), so that a screen
    /// that shows them can tell a quiet frame from one with something to redraw.
    static uint64_t ViewsVersion();

    /// The next load or show (per `stage`) of `format` ("mediation:INTER", "backfill:APP_OPEN")
    /// fails. Each call arms one failure.
    static void FailNext(const std::string& format, AdFaultStage stage = AdFaultStage::Any);
    /// True (and the fault is spent) when a failure is armed for this format and stage.
    static bool TakeFault(const std::string& format, AdFaultStage stage);
    /// Armed faults by format, for the console's dump.
    static std::map<std::string, int> PendingFaults();
    /// Forgets views and faults (tests, a new run).
    static void Reset();

    /// Who puts the consent service's forms on screen (the game's consent overlay).
    static void SetConsentFormPresenter(std::function<void(const ConsentForm&)> presenter);
    static bool HasConsentFormPresenter();
    /// Hands the form to the presenter; with none (SDK tests) nobody can answer, and it
    /// counts as consent, as a form shown and accepted.
    static void PresentConsentForm(ConsentForm form);
};

/// Screen density of the local networks: the window's width over a 360-unit-wide phone.
float LocalScreenDensity();

}  // namespace platform
