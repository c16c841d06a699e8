// The console's "ad" verbs act as a person would: they tap the advert's own close button
// or creative (waiting, as a person would, for the close button to appear), or, for
// "ad fail", arm a fault in the local networks. The "ads" dump section says what is on
// screen and where the policy stands.
#include <charconv>
#include <map>
#include <memory>

#include "Content/UI/Ads/AdOverlay.h"
#include "Content/UI/Ads/ConsentOverlay.h"
#include "Engine/Console/Console.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/UI.h"
#include "Engine/UI/UIBehaviour.h"
#include "Korvo3rd/Ads/AdmobManager.h"
#include "Korvo3rd/Ads/AdsManager.h"
#include "Korvo3rd/Ads/Native/NativeAdsManager.h"
#include "Korvo3rd/Ads/Privacy/GoogleMobileAdsConsentController.h"
#include "Korvo3rd/Ads/Privacy/GoogleMobileAdsController.h"
#include "Platform/Ads/LocalConsent.h"
#include "Platform/Settings/ServiceHub.h"

namespace content::ui {
namespace {

using engine::CommandResult;

// In seconds, for commands that give no timeout.
constexpr double kDefaultTimeout = 30.0;

// Accepts a number only if it takes up the whole text and is not negative: "2.5" passes, while
// "5s", "-1" and an empty string give nothing. MRec uses it for pixel coordinates as well.
std::optional<double> Seconds(const std::string& text) {
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || value < 0.0) return std::nullopt;
    return value;
}

/// Taps the touch target bound to "Panel/Handler" now; the reason when it cannot.
CommandResult TapHandler(const std::string& path) {
    // Splits at the last slash, so "A/B/C" means handler C under "A/B". The path must contain a
    // slash.
    const size_t slash = path.rfind('/');
    const engine::UIBehaviour* target = nullptr;
    // This text stands if no target is found at all; otherwise TakesTouches is given the string to
    // say why a target was refused.
    std::string reason = "it is not on screen";
    for (const engine::UIBehaviour* t :
         engine::UI::FindTargetsUnder(path.substr(0, slash), path.substr(slash + 1))) {
        // Several targets may match, so the first one that takes touches wins.
        if (engine::UI::TakesTouches(t, &reason)) {
            target = t;
            break;
        }
    }
    if (!target) return CommandResult::Fail("cannot tap " + path + ": " + reason);
    const auto at = engine::UI::ScreenCenter(target->GetGameObject());
    if (!at) return CommandResult::Fail(path + " has no rectangle on screen");
    // The press and the release go into separate frames, so that the UI sees the finger go down
    // before it comes up. One more frame passes before the command ends. The point is copied, so
    // the release lands where the press did even if the target has moved by then.
    engine::Input::InjectTouchDown(0, *at);
    return CommandResult::FramesThen(1, [at = *at] {
        engine::Input::InjectTouchUp(0, at);
        return CommandResult::Frames(1);
    });
}

/// Checks `ready` once a frame (unscaled time) until it answers a handler to tap, or fails.
CommandResult WaitThenTap(std::function<std::optional<std::string>()> ready, double deadline,
                          std::string what) {
    // Does not block: each call checks once and, if nothing is ready, returns a result that calls
    // this function again a frame later. The check comes before the deadline, so even a timeout of
    // 0 gets one try.
    if (auto handler = ready()) return TapHandler(*handler);
    // The deadline is in unscaled time, so the wait still runs out while the game's time scale is
    // zero.
    if (engine::Time::UnscaledTime() > deadline)
        return CommandResult::Fail("no " + what + " within the time given");
    return CommandResult::FramesThen(1,
                                     [ready = std::move(ready), deadline, what = std::move(what)]() mutable {
                                         // The captures are moved on to the next call, which is
                                         // why the lambda is mutable and can run only once.
                                         return WaitThenTap(std::move(ready), deadline, std::move(what));
                                     });
}

// Turns the optional timeout at index `at` into a point in unscaled time. For "ad close 5" the
// arguments are ad, close and 5, so `at` is 2, and at time 12 the answer is 17. Bad text sets
// `error` and the default timeout is used for the return value, so callers must look at `error`
// first.
double Deadline(const engine::Console::Args& args, size_t at, std::optional<std::string>& error) {
    double timeout = kDefaultTimeout;
    if (args.size() > at) {
        auto s = Seconds(args[at]);
        if (!s)
            error = "'" + args[at] + "' is not a number of seconds";
        else
            timeout = *s;
    }
    return engine::Time::UnscaledTime() + timeout;
}

CommandResult Close(const engine::Console::Args& args) {
    std::optional<std::string> error;
    const double deadline = Deadline(args, 2, error);
    if (error) return CommandResult::Fail(*error);
    // Whatever advert is up (or comes up within the time): its close button once it shows.
    return WaitThenTap(
        []() -> std::optional<std::string> {
            // Looked up afresh on each check, since the overlay may appear while the command is
            // waiting.
            const AdOverlay* overlay = AdOverlay::Instance();
            if (!overlay) return std::nullopt;
            if (overlay->FullScreenShowing()) {
                if (overlay->FullScreenClosable()) return std::string(AdOverlay::kClose);
                // While a full-screen advert is up without its button, keep waiting and do not try
                // the fake interstitial's button.
                return std::nullopt;
            }
            if (overlay->FakeInterstitialClosable()) return std::string(AdOverlay::kCloseFake);
            return std::nullopt;
        },
        deadline, "advert with a close button");
}

CommandResult Watch(const engine::Console::Args& args) {
    std::optional<std::string> error;
    const double deadline = Deadline(args, 2, error);
    if (error) return CommandResult::Fail(*error);
    // Lets the full-screen advert run to its end, then closes it: a rewarded one pays.
    return WaitThenTap(
        []() -> std::optional<std::string> {
            const AdOverlay* overlay = AdOverlay::Instance();
            // Both conditions are needed: Close taps as soon as the button shows, whereas this one
            // also holds out until the advert has finished.
            if (!overlay || !overlay->FullScreenFinished() || !overlay->FullScreenClosable())
                return std::nullopt;
            return std::string(AdOverlay::kClose);
        },
        deadline, "full-screen advert that ran to its end");
}

CommandResult Click(const engine::Console::Args& args) {
    // With no word after "click", the full-screen advert is meant. Unlike Close and Watch, this
    // taps at once or fails.
    const std::string what = args.size() > 2 ? args[2] : "";
    if (what == "banner") return TapHandler(AdOverlay::kClickBanner);
    if (what == "mrec") return TapHandler(AdOverlay::kClickMRec);
    if (!what.empty()) return CommandResult::Fail("usage: ad click [banner|mrec]");
    const AdOverlay* overlay = AdOverlay::Instance();
    if (!overlay || !overlay->FullScreenShowing())
        return CommandResult::Fail("no full-screen advert on screen");
    return TapHandler(AdOverlay::kClickAd);
}

// Maps the word typed in the console to the "network:FORMAT" key that the presenter is given, so
// "inter_image" becomes "backfill:INTER_IMAGE". A new entry shows up in the usage text by itself,
// because that is built from this map.
const std::map<std::string, std::string>& FaultFormats() {
    static const std::map<std::string, std::string> formats{
        {"inter", "mediation:INTER"},         {"rewarded", "mediation:REWARDED"},
        {"banner", "mediation:BANNER"},       {"mrec", "mediation:MREC"},
        {"backfill_inter", "backfill:INTER"}, {"inter_image", "backfill:INTER_IMAGE"},
        {"app_open", "backfill:APP_OPEN"},    {"backfill_rewarded", "backfill:REWARDED"},
        {"native", "backfill:NATIVE"}};
    return formats;
}

CommandResult Fail(const engine::Console::Args& args) {
    auto usage = [] {
        std::string names;
        for (const auto& [name, key] : FaultFormats()) names += (names.empty() ? "" : "|") + name;
        return CommandResult::Fail("usage: ad fail " + names + " [load|show]");
    };
    if (args.size() < 3) return usage();
    auto format = FaultFormats().find(args[2]);
    if (format == FaultFormats().end()) return usage();
    // Without a stage word the fault is not tied to loading or showing.
    platform::AdFaultStage stage = platform::AdFaultStage::Any;
    if (args.size() > 3) {
        if (args[3] == "load")
            stage = platform::AdFaultStage::Load;
        else if (args[3] == "show")
            stage = platform::AdFaultStage::Show;
        else
            return usage();
    }
    // Only arms the fault and moves on without waiting for an advert; faults still pending appear
    // under "faults" in the dump.
    platform::AdPresenter::FailNext(format->second, stage);
    return CommandResult::Next();
}

// The screen's own calls: a panel asking for the banner or the medium rectangle.
CommandResult Banner(const engine::Console::Args& args) {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return CommandResult::Fail("no advert services");
    const std::string what = args.size() > 2 ? args[2] : "";
    if (what == "hide")
        ads->HideBanner();
    else if (what == "top")
        ads->ShowBanner(platform::AdPosition::TopCenter);
    else if (what == "bottom" || what == "show")
        ads->ShowBanner(platform::AdPosition::BottomCenter);
    else
        return CommandResult::Fail("usage: ad banner show|top|bottom|hide");
    // Lets a frame pass so the change can take effect before the next command runs.
    return CommandResult::Frames(1);
}

CommandResult MRec(const engine::Console::Args& args) {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return CommandResult::Fail("no advert services");
    const std::string what = args.size() > 2 ? args[2] : "";
    if (what == "hide") {
        ads->HideMRec();
    } else if (what == "show" && args.size() == 5) {
        // Five arguments are ad, mrec, show, X and Y. The parser for seconds serves here because
        // pixels from the top-left must not be negative either.
        auto x = Seconds(args[3]), y = Seconds(args[4]);
        if (!x || !y) return CommandResult::Fail("ad mrec show X Y takes pixels from the top-left");
        ads->ShowMRec(glm::vec2(static_cast<float>(*x), static_cast<float>(*y)));
    } else if (what == "show") {
        ads->ShowMRec(platform::AdPosition::Centered);
    } else {
        return CommandResult::Fail("usage: ad mrec show [X Y] | ad mrec hide");
    }
    return CommandResult::Frames(1);
}

// The consent form answered as a person would: its own buttons, once it is on screen.
CommandResult Consent(const engine::Console::Args& args) {
    using Korvo::GoogleMobileAds::GoogleMobileAdsController;
    const std::string verb = args.size() > 1 ? args[1] : "";
    if (verb == "accept" || verb == "decline") {
        std::optional<std::string> error;
        // The timeout is again at index 2, after "consent" and the verb.
        const double deadline = Deadline(args, 2, error);
        if (error) return CommandResult::Fail(*error);
        // A copy of the handler's name, which the lambda keeps by value because it goes on running
        // after this function has returned.
        const std::string handler =
            verb == "accept" ? ConsentOverlay::kConsent : ConsentOverlay::kDoNotConsent;
        return WaitThenTap(
            [handler]() -> std::optional<std::string> {
                const ConsentOverlay* overlay = ConsentOverlay::Instance();
                if (!overlay || !overlay->Showing()) return std::nullopt;
                return handler;
            },
            deadline, "consent form");
    }
    // Accepting and declining go through the form on screen and return above; only the remaining
    // verbs call the controller directly and so need it to exist.
    GoogleMobileAdsController* controller = GoogleMobileAdsController::Instance();
    if (!controller) return CommandResult::Fail("no consent step (no advert services)");
    if (verb == "privacy")
        controller->OpenPrivacyOptions();
    else if (verb == "test")
        controller->TestConsentForm();
    else if (verb == "inspector")
        controller->OpenAdInspector();
    else if (verb == "reset")
        controller->ResetConsentInformation();
    else
        return CommandResult::Fail(
            "usage: consent accept|decline [TIMEOUT] | consent privacy | consent test|inspector|reset");
    return CommandResult::Frames(1);
}

nlohmann::json DumpConsent() {
    using Korvo::GoogleMobileAds::GoogleMobileAdsConsentController;
    using Korvo::GoogleMobileAds::GoogleMobileAdsController;
    nlohmann::json json;
    // The service may be missing, and each value taken from it then has a fallback: "none" for the
    // status and false for the permission.
    platform::IConsent* service = platform::ServiceHub::Consent();
    json["status"] = service ? platform::ToString(service->GetConsentStatus()) : "none";
    json["canRequestAds"] = service && service->CanRequestAds();
    std::string choice = "none";
    // Only the local service exposes the answer that was given. With another service, or before
    // the person has answered, the choice stays "none".
    if (const auto* local = dynamic_cast<const platform::LocalConsent*>(service);
        local && local->Consented()) {
        choice = *local->Consented() ? "consent" : "declined";
    }
    json["choice"] = choice;
    const GoogleMobileAdsConsentController* consent = GoogleMobileAdsConsentController::Instance();
    json["privacyButton"] = consent && consent->PrivacyButtonStatus();
    const GoogleMobileAdsController* controller = GoogleMobileAdsController::Instance();
    // null until a start begins, false while it runs, true once the backfill network is up.
    const std::optional<bool> started = controller ? controller->IsInitialized() : std::nullopt;
    // Keeps the three states apart in the dump. Both branches are wrapped as JSON because the
    // conditional needs a single type.
    json["initialized"] = started ? nlohmann::json(*started) : nlohmann::json(nullptr);
    json["didResumeGame"] = controller && controller->IsDidResumeGame();
    json["form"] = ConsentOverlay::Instance() ? ConsentOverlay::Instance()->Dump() : nlohmann::json(nullptr);
    return json;
}

// Starts from the overlay's own dump and adds to it. The order counts: a policy key replaces an
// overlay key of the same name, and the sections set further down replace both.
nlohmann::json DumpAds() {
    nlohmann::json json = AdOverlay::Instance() ? AdOverlay::Instance()->Dump() : nlohmann::json::object();
    if (const AdsManager* ads = AdsManager::Instance()) {
        const nlohmann::json policy = ads->DumpState();
        for (auto it = policy.begin(); it != policy.end(); ++it) json[it.key()] = *it;
    } else {
        // This count is static, so it can be reported without a manager.
        json["Count_inter_showed"] = AdsManager::CountInterShowed();
    }
    // Created as an object so that having no faults prints as {} and not as null.
    nlohmann::json faults = nlohmann::json::object();
    for (const auto& [format, count] : platform::AdPresenter::PendingFaults()) faults[format] = count;
    json["faults"] = faults;
    json["native"] = NativeAdsManager::Dump();
    // Null in the dump means there is no backfill manager.
    json["backfill"] =
        AdmobManager::Instance() ? AdmobManager::Instance()->DumpState() : nlohmann::json(nullptr);
    json["consent"] = DumpConsent();
    return json;
}

}  // namespace

// Adds the two commands and the dump section. The handlers hold no state of their own: they look
// up the overlays and managers when they run, so registering does not require those to exist yet.
void RegisterAdConsole() {
    engine::Console::Register(
        "ad",
        "ad close [TIMEOUT] | ad watch [TIMEOUT] | ad click [banner|mrec] | ad fail FORMAT [load|show] | "
        "ad banner show|top|bottom|hide | ad mrec show [X Y]|hide",
        [](const engine::Console::Args& args) {
            // The first argument is the command's own name. A missing verb becomes an empty
            // string, matches nothing below and ends at the usage message.
            const std::string verb = args.size() > 1 ? args[1] : "";
            if (verb == "close") return Close(args);
            if (verb == "watch") return Watch(args);
            if (verb == "click") return Click(args);
            if (verb == "fail") return Fail(args);
            if (verb == "banner") return Banner(args);
            if (verb == "mrec") return MRec(args);
            return CommandResult::Fail("usage: ad close|watch|click|fail|banner|mrec ...");
        });
    engine::Console::AddDumpSection("ads", DumpAds);
    engine::Console::Register(
        "consent",
        "consent accept|decline [TIMEOUT] | consent privacy | consent test|inspector|reset (developer aids)",
        [](const engine::Console::Args& args) { return Consent(args); });
}

}  // namespace content::ui
