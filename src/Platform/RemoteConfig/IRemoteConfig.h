// The remote-configuration service: in-app defaults, fetch and activate, typed values.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace platform {

/// An in-app default handed to the service.
using RemoteDefault = std::variant<bool, double, int64_t, std::string>;

enum class FetchTaskState : int32_t { Completed = 0, Faulted = 1, Canceled = 2 };
const char* ToString(FetchTaskState state);

enum class LastFetchStatus : int32_t { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason : int32_t { Invalid = 0, Throttled = 1, Error = 2 };

struct ConfigInfo {
    LastFetchStatus Status = LastFetchStatus::Pending;
    FetchFailureReason FailureReason = FetchFailureReason::Invalid;
    std::string ThrottledEndTime;  // text, for the log
    std::string FetchTime;         // text of the last successful fetch
};

enum class ValueSource : int32_t { StaticValue = 0, DefaultValue = 1, RemoteValue = 2 };

/// A value as the service stores it (text), converted on request by the service's rules.
struct ConfigValue {
    std::string Text;
    ValueSource Source = ValueSource::StaticValue;
    bool BooleanValue() const;
    double DoubleValue() const;
    int64_t LongValue() const;
    /// The number, or nullopt when the text is none, not finite or out of the type's range.
    std::optional<double> TryDouble() const;
    std::optional<int64_t> TryLong() const;
    const std::string& StringValue() const { return Text; }
};

class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    virtual void SetDefaults(const std::map<std::string, RemoteDefault>& defaults) = 0;
    /// Fetches from the server; the completion arrives on the main thread.
    virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(FetchTaskState)> onDone) = 0;
    virtual ConfigInfo Info() const = 0;
    /// Makes the last fetched values the active ones.
    virtual void ActivateAsync() = 0;
    virtual ConfigValue GetValue(const std::string& key) const = 0;
};

}  // namespace platform
