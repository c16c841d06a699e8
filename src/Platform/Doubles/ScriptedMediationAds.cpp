/*
 * Replays queued outcomes as mediation events. Load and Show take their outcome during the call,
 * then Later raises the matching events after CallbackDelay. A Ready load puts its unit in _ready
 * and the next show of that unit takes it out, so each successful show needs a load before it.
 * Events picks the event set, which lets all four formats share one path for loads.
 */
#include "Platform/Doubles/ScriptedMediationAds.h"

#include "Platform/Settings/Deliver.h"

namespace platform::doubles {
namespace {
// The format is part of the key, so one unit id used for two formats has separate readiness: "0:a"
// for an interstitial, "1:a" for a rewarded advert.
std::string Key(ScriptedMediationAds::Format format, const std::string& unitId) {
    return std::to_string(static_cast<int>(format)) + ":" + unitId;
}
}  // namespace

ScriptedMediationAds::ScriptedMediationAds() : _alive(std::make_shared<ScriptedMediationAds*>(this)) {}

int ScriptedMediationAds::LoadCalls(Format format) const {
    auto it = _loadCalls.find(format);
    return it == _loadCalls.end() ? 0 : it->second;
}
int ScriptedMediationAds::ShowCalls(Format format) const {
    auto it = _showCalls.find(format);
    return it == _showCalls.end() ? 0 : it->second;
}

void ScriptedMediationAds::Later(std::function<void(ScriptedMediationAds&)> fn) {
    std::weak_ptr<ScriptedMediationAds*> alive = _alive;
    Deliver(CallbackDelay, [alive, fn = std::move(fn)] {
        // The lock fails once _alive has gone with the object, so a pending reply is dropped
        // instead of using a dead pointer.
        if (auto self = alive.lock()) fn(**self);
    });
}

MediationFormatEvents& ScriptedMediationAds::Events(Format format) {
    switch (format) {
        case Format::Interstitial: return Interstitial;
        case Format::Rewarded: return Rewarded;
        case Format::Banner: return Banner;
        case Format::MRec: break;
    }
    return MRec;
}

void ScriptedMediationAds::Initialize() {
    if (!AnswersInitialize) return;
    Later([](ScriptedMediationAds& self) {
        // Set before the event, so a handler already sees IsInitialized return true.
        self._initialized = true;
        self.Initialized.Raise();
    });
}

void ScriptedMediationAds::Load(Format format, const std::string& unitId) {
    ++_loadCalls[format];
    auto& queue = _loads[format];
    const LoadOutcome outcome = queue.empty() ? LoadOutcome::NeverAnswers : queue.front();
    if (!queue.empty()) queue.pop_front();
    if (outcome == LoadOutcome::NeverAnswers) return;
    Later([format, unitId, outcome](ScriptedMediationAds& self) {
        if (outcome == LoadOutcome::Ready) {
            // Ready before the event, so a Loaded handler can show the advert at once.
            self._ready.insert(Key(format, unitId));
            self.Events(format).Loaded.Raise(unitId, AdInfo{unitId, "", "Scripted", "", 0.0});
        } else {
            self.Events(format).LoadFailed.Raise(
                unitId, outcome == LoadOutcome::NoFill ? AdError{204, "No Fill"} : AdError{-1, "Scripted error"});
        }
    });
}

bool ScriptedMediationAds::IsInterstitialReady(const std::string& unitId) const {
    return _ready.count(Key(Format::Interstitial, unitId)) > 0;
}
bool ScriptedMediationAds::IsRewardedAdReady(const std::string& unitId) const {
    return _ready.count(Key(Format::Rewarded, unitId)) > 0;
}
void ScriptedMediationAds::ShowInterstitial(const std::string& unitId, const std::string& placement) {
    Show(Format::Interstitial, unitId, placement);
}
void ScriptedMediationAds::ShowRewardedAd(const std::string& unitId, const std::string& placement) {
    Show(Format::Rewarded, unitId, placement);
}

void ScriptedMediationAds::Show(Format format, const std::string& unitId, const std::string& placement) {
    ++_showCalls[format];
    _lastPlacement = placement;
    auto& queue = _shows[format];
    ShowOutcome outcome = queue.empty() ? ShowOutcome::Closed : queue.front();
    if (!queue.empty()) queue.pop_front();
    // Readiness ends with the call, before any event. Without a ready unit the outcome becomes
    // FailedToShow, yet the queued one is still used up: a queued Rewarded is lost if nothing was
    // loaded.
    if (_ready.erase(Key(format, unitId)) == 0) outcome = ShowOutcome::FailedToShow;
    const AdInfo info{unitId, format == Format::Rewarded ? "REWARDED" : "INTER", "Scripted", placement, 0.01};
    Later([format, unitId, outcome, info](ScriptedMediationAds& self) {
        MediationFormatEvents& events = self.Events(format);
        if (outcome == ShowOutcome::FailedToShow) {
            events.DisplayFailed.Raise(unitId, AdError{-23, "Scripted display failure"}, info);
            return;
        }
        events.Displayed.Raise(unitId, info);
        events.RevenuePaid.Raise(unitId, info);
        // Closed and ClosedWithoutReward raise neither of the two middle events, only Hidden. The
        // reward comes before Hidden, so a handler of Hidden can already know whether it was
        // earned.
        if (outcome == ShowOutcome::NeverCloses) return;
        if (outcome == ShowOutcome::Clicked) events.Clicked.Raise(unitId, info);
        if (outcome == ShowOutcome::Rewarded) events.RewardReceived.Raise(unitId, info);
        events.Hidden.Raise(unitId, info);
    });
}

}  // namespace platform::doubles
