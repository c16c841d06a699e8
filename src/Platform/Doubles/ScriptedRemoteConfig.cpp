/*
 * Walks remote values through three stages. FetchAsync copies Server into _fetched when a
 * successful reply arrives, ActivateAsync copies _fetched into _active, and GetValue looks through
 * both before the defaults. Each fetch takes one queued outcome, which also decides the Info
 * contents and the state passed to onDone.
 */
#include "Platform/Doubles/ScriptedRemoteConfig.h"

#include <type_traits>
#include <variant>

#include "Platform/Settings/Deliver.h"

namespace platform::doubles {
namespace {
std::string TextOf(const RemoteDefault& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            // bool needs its own branch, since std::to_string(true) gives "1". Floating-point
            // values get six decimals: 0.5 becomes "0.500000".
            if constexpr (std::is_same_v<V, bool>)
                return v ? "true" : "false";
            else if constexpr (std::is_same_v<V, std::string>)
                return v;
            else
                return std::to_string(v);
        },
        value);
}
}  // namespace

ScriptedRemoteConfig::ScriptedRemoteConfig() = default;

void ScriptedRemoteConfig::FetchAsync(double, std::function<void(FetchTaskState)> onDone) {
    ++_fetchCalls;
    const FetchOutcome outcome = _outcomes.empty() ? FetchOutcome::Success : _outcomes.front();
    if (!_outcomes.empty()) _outcomes.pop_front();
    std::weak_ptr<bool> alive = _alive;
    Deliver(CallbackDelay, [this, alive, outcome, onDone = std::move(onDone)] {
        // The callback uses this, so it must stop here when the object has been destroyed; onDone
        // is then not called.
        if (!alive.lock()) return;
        FetchTaskState state = FetchTaskState::Completed;
        switch (outcome) {
            case FetchOutcome::Success:
                // Server is read on arrival, so edits made during the delay count. The whole map
                // is replaced, so a key removed from Server disappears too.
                _fetched = Server;
                _info = {LastFetchStatus::Success, FetchFailureReason::Invalid, "", "2026-03-10 12:00:00"};
                break;
            case FetchOutcome::Throttled:
                _info = {LastFetchStatus::Failure, FetchFailureReason::Throttled, ThrottledUntil,
                         _info.FetchTime};
                state = FetchTaskState::Faulted;
                break;
            case FetchOutcome::Failed:
                _info = {LastFetchStatus::Failure, FetchFailureReason::Error, "", _info.FetchTime};
                state = FetchTaskState::Faulted;
                break;
            case FetchOutcome::Pending:
                // The task still ends as Completed here; only the status in Info tells a pending
                // fetch from a finished one.
                _info = {LastFetchStatus::Pending, FetchFailureReason::Invalid, "", _info.FetchTime};
                break;
            case FetchOutcome::Canceled:
                _info = {LastFetchStatus::Failure, FetchFailureReason::Invalid, "", _info.FetchTime};
                state = FetchTaskState::Canceled;
                break;
        }
        // Last, so onDone sees the new Info and can activate the fetched values at once.
        if (onDone) onDone(state);
    });
}

ConfigValue ScriptedRemoteConfig::GetValue(const std::string& key) const {
    // As the real service: the activated value, else the fetched one (read before
    // activation lands), else the in-app default.
    if (auto it = _active.find(key); it != _active.end()) return {it->second, ValueSource::RemoteValue};
    if (auto it = _fetched.find(key); it != _fetched.end()) return {it->second, ValueSource::RemoteValue};
    if (auto it = _defaults.find(key); it != _defaults.end())
        return {TextOf(it->second), ValueSource::DefaultValue};
    return {};
}

}  // namespace platform::doubles
