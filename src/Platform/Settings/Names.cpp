// Names of the SDK enumerations, for logs and records.
#include "Platform/Ads/IBackfillAds.h"
#include "Platform/Analytics/IAnalytics.h"
#include "Platform/Attribution/IAttribution.h"
#include "Platform/Notifications/INotifications.h"
#include "Platform/RemoteConfig/IRemoteConfig.h"
#include "Platform/Review/IStoreReview.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace platform {

// The enum switches here have no default, so a compiler that checks them can point out an
// enumerator added without a name. The results are string literals: callers may keep the pointer
// and must not free it.
const char* ToString(FullScreenKind kind) {
    switch (kind) {
        case FullScreenKind::Interstitial: return "Interstitial";
        case FullScreenKind::InterstitialImage: return "InterstitialImage";
        case FullScreenKind::Rewarded: return "Rewarded";
        case FullScreenKind::AppOpen: return "AppOpen";
    }
    // Reached by a value without a case above, such as an integer cast to the enum, so a log line
    // still gets printable text instead of a null pointer.
    return "?";
}

const char* ToString(NativePart part) {
    switch (part) {
        case NativePart::Icon: return "Icon";
        case NativePart::AdChoicesLogo: return "AdChoicesLogo";
        case NativePart::Headline: return "Headline";
        case NativePart::CallToAction: return "CallToAction";
        case NativePart::Advertiser: return "Advertiser";
    }
    return "?";
}

const char* ToString(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::Obtained: return "Obtained";
    }
    return "?";
}

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "?";
}

const char* ToString(FetchTaskState state) {
    switch (state) {
        case FetchTaskState::Completed: return "Completed";
        case FetchTaskState::Faulted: return "Faulted";
        case FetchTaskState::Canceled: return "Canceled";
    }
    return "?";
}

const char* ToString(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError: return "NoError";
        case ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
        case ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
    }
    return "?";
}

const char* ToString(PermissionStatus status) {
    switch (status) {
        case PermissionStatus::NotRequested: return "NotRequested";
        case PermissionStatus::RequestPending: return "RequestPending";
        case PermissionStatus::Allowed: return "Allowed";
        case PermissionStatus::Denied: return "Denied";
    }
    return "?";
}

// An absent tracker name or network is written as null, which keeps it apart from one that is
// present but empty. With no tracker, network "Organic" and an empty campaign the text is
// "tracker_name:null network:Organic campaign:".
std::string Attribution::ToString() const {
    return "tracker_name:" + TrackerName.value_or("null") + " network:" + Network.value_or("null") +
           " campaign:" + Campaign;
}

// The service's conversions: "true"/"1" (any case for true) are true; numbers parse fully or
// give 0, as the real service does for text it cannot read.
bool ConfigValue::BooleanValue() const {
    // The words yes and on count as true as well. Nothing is trimmed, so " true" with a leading
    // space is false. The cast to unsigned char matters because tolower is undefined for negative
    // char values, which bytes outside ASCII can be.
    std::string lower;
    for (char c : Text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "true" || lower == "1" || lower == "yes" || lower == "on";
}

// A 0 from here may be a real "0" or text that did not parse; TryDouble tells the two apart.
double ConfigValue::DoubleValue() const {
    return TryDouble().value_or(0.0);
}

// Fractions are cut towards zero, so "2.9" gives 2; text that is no number or does not fit gives
// 0.
int64_t ConfigValue::LongValue() const {
    return TryLong().value_or(0);
}

std::optional<double> ConfigValue::TryDouble() const {
    char* end = nullptr;
    // The end pointer shows how far the number reached: "12abc" stops at the a and is refused.
    // Empty text needs its own test below, because there the end pointer already stands on the
    // terminator and would look like a full parse.
    const double d = std::strtod(Text.c_str(), &end);
    // "nan", "inf" and 1e999 parse, but no setting of ours can use them.
    if (Text.empty() || !end || *end != '\0' || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<int64_t> ConfigValue::TryLong() const {
    int64_t n = 0;
    auto [ptr, ec] = std::from_chars(Text.data(), Text.data() + Text.size(), n);
    // Whole numbers are taken from here without passing through a double, which would round values
    // beyond 2^53 such as 9007199254740993.
    if (ec == std::errc() && ptr == Text.data() + Text.size()) return n;
    // Text such as "1e3" or "-2.9" stops the integer parse early and is read again as a double,
    // giving 1000 and -2. An integer too large for 64 bits also comes this way and is refused by
    // the range test.
    const std::optional<double> d = TryDouble();
    // Converting a double outside the 64-bit range is undefined behaviour, so it is refused.
    if (!d || *d < -9223372036854775808.0 || *d >= 9223372036854775808.0) return std::nullopt;
    return static_cast<int64_t>(*d);
}

}  // namespace platform
