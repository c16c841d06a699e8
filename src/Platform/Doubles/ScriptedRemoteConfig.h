// A remote-configuration service whose every fetch the test scripts: what the server holds,
// and how the next fetch ends (success, throttled, failed, still pending, cancelled).
// Completions arrive CallbackDelay seconds of unscaled time later, never inside the call.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "Platform/RemoteConfig/IRemoteConfig.h"

namespace platform::doubles {

enum class FetchOutcome : int32_t { Success = 0, Throttled = 1, Failed = 2, Pending = 3, Canceled = 4 };

class ScriptedRemoteConfig : public IRemoteConfig {
public:
    ScriptedRemoteConfig();
    float CallbackDelay = 0.0f;
    /// Values on the "server", as text the service converts.
    std::map<std::string, std::string> Server;
    std::string ThrottledUntil = "2026-03-10 12:30:00";

    /// How the next fetch ends; with nothing queued a fetch succeeds.
    void NextFetch(FetchOutcome outcome) { _outcomes.push_back(outcome); }
    int FetchCalls() const { return _fetchCalls; }
    const std::map<std::string, RemoteDefault>& Defaults() const { return _defaults; }

    void SetDefaults(const std::map<std::string, RemoteDefault>& defaults) override { _defaults = defaults; }
    void FetchAsync(double cacheExpirationSeconds, std::function<void(FetchTaskState)> onDone) override;
    ConfigInfo Info() const override { return _info; }
    void ActivateAsync() override { _active = _fetched; }
    ConfigValue GetValue(const std::string& key) const override;

private:
    std::deque<FetchOutcome> _outcomes;
    std::map<std::string, RemoteDefault> _defaults;
    std::map<std::string, std::string> _fetched;
    std::map<std::string, std::string> _active;
    ConfigInfo _info;
    int _fetchCalls = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace platform::doubles
