// Values the ad SDKs hand back with their callbacks: what was shown, what it earned, what
// went wrong. Shared by the mediation service and the backfill network.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

/// What the mediation service reports with each callback.
struct AdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;  // "INTER", "REWARDED", "BANNER", "MREC"
    std::string NetworkName;
    std::string Placement;
    double Revenue = 0.0;  // US dollars
};

struct AdError {
    int32_t Code = 0;
    std::string Message;
};

/// Where a banner or medium rectangle sits on screen.
enum class AdPosition : int32_t { TopCenter = 0, BottomCenter = 1, Centered = 2 };
const char* ToString(AdPosition position);

/// A paid event of the backfill network: value in micro-units of its currency.
enum class AdValuePrecision : int32_t { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
const char* ToString(AdValuePrecision precision);

struct AdValue {
    int64_t ValueMicros = 0;
    std::string CurrencyCode = "USD";
    AdValuePrecision Precision = AdValuePrecision::Estimated;
};

/// Which adapter served an advert of the backfill network.
struct ResponseInfo {
    std::string ResponseId;
    std::string AdSourceId;
    std::string AdSourceName;
};
/// "id (source name)", as the log lines quote a response.
std::string ToString(const ResponseInfo& response);

/// What a rewarded advert of the backfill network grants.
struct Reward {
    double Amount = 1.0;
    std::string Type = "Reward";
};

}  // namespace platform
