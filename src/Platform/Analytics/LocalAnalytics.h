// The analytics service on the desktop: every event and user property is appended as a JSON
// line (name, parameters, time) to a file in the data folder. Readiness answers Available
// after the configured number of failed checks.
#pragma once

#include "Platform/Analytics/IAnalytics.h"
#include "Platform/Settings/JsonLinesFile.h"
#include "Platform/Settings/ServiceSettings.h"

namespace platform {

class LocalAnalytics : public IAnalytics {
public:
    LocalAnalytics(const AnalyticsSettings& settings, const std::filesystem::path& dataDir);
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) override;
    const std::filesystem::path& FilePath() const { return _file.Path(); }

private:
    AnalyticsSettings _settings;
    JsonLinesFile _file;
    int _checks = 0;
};

}  // namespace platform
