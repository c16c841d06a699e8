// The attribution service on the desktop: starts, tracked tokens and ad revenue are appended
// as JSON lines to a file in the data folder; the attribution answer (tracker, network) and
// an optional deferred deep link come from the settings after a delay.
#pragma once

#include <mutex>

#include "Platform/Attribution/IAttribution.h"
#include "Platform/Settings/JsonLineWriter.h"
#include "Platform/Settings/JsonLinesFile.h"
#include "Platform/Settings/ServiceSettings.h"

namespace platform {

class LocalAttribution : public IAttribution {
public:
    LocalAttribution(const AttributionSettings& settings, const std::filesystem::path& dataDir);
    void Start(AttributionConfig config) override;
    void TrackEvent(const std::string& token) override;
    void TrackAdRevenue(const AdRevenue& revenue) override;
    void GetAdId(std::function<void(std::string)> onId) override;

private:
    AttributionSettings _settings;
    JsonLinesFile _file;
    JsonLineWriter _line;
    std::mutex _lineMutex;  // the line buffer is shared by whoever logs
    bool _started = false;
};

}  // namespace platform
