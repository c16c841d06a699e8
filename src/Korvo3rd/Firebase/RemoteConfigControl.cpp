/*
 * Keeps the remote variables in memory and serves typed reads with a fallback. OnAwake loads the
 * saved values and indexes them by type, so reads work before any fetch. When FirebaseManager
 * reports ready, OnInitDone passes the defaults to the service and starts a fetch.
 * OnFetchCompleted then copies the fetched values into the same entries and saves them for the
 * next run. OnFetchDone tells listeners that this step is over, whether or not new values came in.
 */
#include "Korvo3rd/Firebase/RemoteConfigControl.h"

#include "Engine/Core/Log.h"
#include "Korvo3rd/Firebase/FirebaseManager.h"
#include "Platform/Settings/ServiceHub.h"

void RemoteConfigControl::OnAwake() {
    _remoteVariables.clear();
    for (auto& info : _remoteVariableInfoSO.MutableInfos()) {
        info.LoadData();
        // The map points into the info list and does not own the entries. Adding or removing infos
        // later could leave these pointers dangling, so the index has to be rebuilt after such a
        // change.
        _remoteVariables[info.Type] = &info;
    }
}

void RemoteConfigControl::OnEnable() {
    FirebaseManager::OnInitDone.Subscribe(this, [this] { OnInitDone(); });
}

void RemoteConfigControl::OnDisable() {
    FirebaseManager::OnInitDone.Unsubscribe(this);
}

RemoteValue RemoteConfigControl::GetValue(EnumRemoteVarible typeRemoteVarible) const {
    auto it = _remoteVariables.find(typeRemoteVarible);
    // An unlisted variable yields the empty alternative, which the typed getters turn into the
    // caller's fallback.
    if (it == _remoteVariables.end()) return std::monostate{};
    return it->second->GetValue();
}

bool RemoteConfigControl::GetBool(EnumRemoteVarible id, bool fallback) {
    RemoteConfigControl* self = Instance();
    if (!self) return fallback;
    const RemoteValue v = self->GetValue(id);
    // Numbers count as true when they are not zero. Text is not parsed, so a string value gives
    // the fallback.
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* l = std::get_if<int64_t>(&v)) return *l != 0;
    if (auto* d = std::get_if<double>(&v)) return *d != 0.0;
    return fallback;
}

int64_t RemoteConfigControl::GetLong(EnumRemoteVarible id, int64_t fallback) {
    RemoteConfigControl* self = Instance();
    if (!self) return fallback;
    const RemoteValue v = self->GetValue(id);
    if (auto* l = std::get_if<int64_t>(&v)) return *l;
    // A double outside the 64-bit range has no integer value (converting it is undefined).
    if (auto* d = std::get_if<double>(&v))
        return *d >= -9223372036854775808.0 && *d < 9223372036854775808.0 ? static_cast<int64_t>(*d)
                                                                          : fallback;
    // A double is cut towards zero above, so 2.9 gives 2, and NaN fails both range tests and gives
    // the fallback. A bool becomes 1 or 0.
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    return fallback;
}

std::string RemoteConfigControl::GetString(EnumRemoteVarible id, const std::string& fallback) {
    RemoteConfigControl* self = Instance();
    if (!self) return fallback;
    const RemoteValue v = self->GetValue(id);
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return fallback;
}

// Avoids the copy GetString makes. The result may be the caller's own fallback object, so do not
// keep it beyond the statement when a temporary was passed.
const std::string& RemoteConfigControl::GetStringRef(EnumRemoteVarible id, const std::string& fallback) {
    RemoteConfigControl* self = Instance();
    if (!self) return fallback;
    auto it = self->_remoteVariables.find(id);
    if (it == self->_remoteVariables.end()) return fallback;
    const std::string* value = it->second->StringValue();
    return value ? *value : fallback;
}

void RemoteConfigControl::OnInitDone() {
    platform::IRemoteConfig* service = platform::ServiceHub::RemoteConfig();
    std::map<std::string, platform::RemoteDefault> defaults;
    for (const auto& info : _remoteVariableInfoSO.RemoteVariableInfos()) {
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // Variables without a default are left out, so the service is not given an empty
                // value for them.
                if constexpr (!std::is_same_v<V, std::monostate>) defaults[ToString(info.Type)] = v;
            },
            info.GetDefault());
    }
    engine::Log::Info("RemoteConfig configured and ready!");
    if (!service) {
        engine::Log::Warning("Remote configuration service not started; keeping saved values");
        // Listeners waiting for the fetch must still be released, or they would wait for a result
        // that cannot come.
        OnFetchDone.Raise();
        return;
    }
    service->SetDefaults(defaults);
    engine::Log::Info("Fetching data...");
    engine::Ref<RemoteConfigControl> self(this);
    service->FetchAsync(0.0, [self](platform::FetchTaskState state) {
        // The component may be destroyed while the fetch runs. The event is static, so it can
        // still be raised without an instance.
        if (self)
            self->OnFetchCompleted(static_cast<int>(state));
        else
            OnFetchDone.Raise();
    });
}

void RemoteConfigControl::OnFetchCompleted(int taskState) {
    switch (static_cast<platform::FetchTaskState>(taskState)) {
        case platform::FetchTaskState::Canceled:
            engine::Log::Info("Fetch canceled.");
            break;
        case platform::FetchTaskState::Faulted:
            engine::Log::Info("Fetch encountered an error.");
            break;
        case platform::FetchTaskState::Completed:
            engine::Log::Info("Fetch completed successfully!");
            break;
    }
    // The task state above is only logged. Whether values are taken over depends on the status the
    // service itself reports.
    platform::IRemoteConfig* service = platform::ServiceHub::RemoteConfig();
    if (service) {
        const platform::ConfigInfo info = service->Info();
        switch (info.Status) {
            case platform::LastFetchStatus::Pending:
                engine::Log::Info("Latest Fetch call still pending.");
                break;
            case platform::LastFetchStatus::Failure:
                if (info.FailureReason == platform::FetchFailureReason::Throttled)
                    engine::Log::Info("Fetch throttled until {}", info.ThrottledEndTime);
                else if (info.FailureReason == platform::FetchFailureReason::Error)
                    engine::Log::Info("Fetch failed for unknown reason");
                break;
            case platform::LastFetchStatus::Success:
                // Activation is requested before the values are read, so that the loop asks for
                // them after the fetched set was put in use.
                service->ActivateAsync();
                engine::Log::Info("Remote data loaded and ready (last fetch time {}).", info.FetchTime);
                for (auto& entry : _remoteVariableInfoSO.MutableInfos()) {
                    entry.SetValue(service->GetValue(ToString(entry.Type)));
                    entry.SaveData();
                }
                break;
        }
    }
    // Raised after the entries are updated, so listeners read the new values; after a failed fetch
    // they read the ones already held.
    OnFetchDone.Raise();
}
