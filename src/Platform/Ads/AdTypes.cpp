/*
 * Turns ad positions, value precisions and responses into short text.
 */
#include "Platform/Ads/AdTypes.h"

namespace platform {

const char* ToString(AdPosition position) {
    switch (position) {
        case AdPosition::TopCenter:
            return "TopCenter";
        case AdPosition::BottomCenter:
            return "BottomCenter";
        case AdPosition::Centered:
            return "Centered";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "?";
}

const char* ToString(AdValuePrecision precision) {
    switch (precision) {
        case AdValuePrecision::Unknown:
            return "Unknown";
        case AdValuePrecision::Estimated:
            return "Estimated";
        case AdValuePrecision::PublisherProvided:
            return "PublisherProvided";
        case AdValuePrecision::Precise:
            return "Precise";
    }
    return "?";
}

std::string ToString(const ResponseInfo& response) {
    // Id "r1" and source "Net" give "r1 (Net)"; an empty source name still leaves the parentheses,
    // as "r1 ()".
    return response.ResponseId + " (" + response.AdSourceName + ")";
}

}  // namespace platform
