// The remote-configuration service on the desktop: server values come from a JSON object in
// a file (relative to the data folder) or from an http:// or https:// URL, fetched off the
// main thread with a timeout; the completion is posted back to the main thread. A fetch that fails
// (timeout, HTTP error, not a JSON object) is logged and changes nothing.
#pragma once

#include "Platform/RemoteConfig/IRemoteConfig.h"
#include "Platform/Settings/ServiceSettings.h"

#include <filesystem>
#include <memory>

namespace platform {

class LocalRemoteConfig : public IRemoteConfig {
public:
    LocalRemoteConfig(const RemoteConfigSettings& settings, const std::filesystem::path& dataDir);
    ~LocalRemoteConfig() override;
    void SetDefaults(const std::map<std::string, RemoteDefault>& defaults) override;
    void FetchAsync(double cacheExpirationSeconds, std::function<void(FetchTaskState)> onDone) override;
    ConfigInfo Info() const override { return _info; }
    void ActivateAsync() override;
    ConfigValue GetValue(const std::string& key) const override;

private:
    struct Alive {
        bool Value = true;
    };
    void Complete(std::optional<std::map<std::string, std::string>> values, const std::string& error,
                  const std::function<void(FetchTaskState)>& onDone);

    RemoteConfigSettings _settings;
    std::filesystem::path _dataDir;
    std::map<std::string, std::string> _defaults;
    std::map<std::string, std::string> _fetched;
    std::map<std::string, std::string> _active;
    ConfigInfo _info;
    std::shared_ptr<Alive> _alive = std::make_shared<Alive>();
};

/// Parses a server answer: a JSON object of name → value (bool, number or string).
std::optional<std::map<std::string, std::string>> ParseRemoteValues(const std::string& text, std::string& error);

}  // namespace platform
