// The analytics service on the desktop: every event and user property is appended as a JSON
// line (name, parameters, time) to a file in the data folder. Readiness answers Available
// after the configured number of failed checks.
#pragma once

#include <mutex>

#include "Platform/Analytics/IAnalytics.h"
#include "Platform/Settings/JsonLineWriter.h"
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
    /// The event's line without allocating; false when only the general way can write it.
    bool WriteEvent(const std::string& name, const std::vector<Parameter>& parameters);

    AnalyticsSettings _settings;
    JsonLinesFile _file;
    JsonLineWriter _line;
    std::mutex _lineMutex;  // the line buffer is shared by whoever logs
    int _checks = 0;
};

}  // namespace platform
