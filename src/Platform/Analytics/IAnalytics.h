// The analytics service: events with typed parameters, user properties, and the readiness
// check that must succeed before remote configuration starts.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

struct Parameter {
    std::string Name;
    std::variant<std::string, double> Value;
    Parameter(std::string name, std::string value) : Name(std::move(name)), Value(std::move(value)) {}
    Parameter(std::string name, const char* value) : Name(std::move(name)), Value(std::string(value)) {}
    Parameter(std::string name, double value) : Name(std::move(name)), Value(value) {}
};

enum class DependencyStatus : int32_t {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailableUpdating = 4,
    UnavailableOther = 5,
};
const char* ToString(DependencyStatus status);

/// The analytics SDK's standard parameter names for revenue.
inline constexpr const char* kParameterValue = "value";
inline constexpr const char* kParameterCurrency = "currency";

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    /// May throw when the service fails; callers shield the game from it.
    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    /// Asynchronous; the result arrives on the main thread.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) = 0;
};

}  // namespace platform
