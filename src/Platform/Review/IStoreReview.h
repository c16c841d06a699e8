// The store's in-app review flow (ticket, then launch) and opening the store page.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

enum class ReviewErrorCode : int32_t { NoError = 0, ErrorRequestingFlow = 1, ErrorLaunchingFlow = 2 };
const char* ToString(ReviewErrorCode code);

struct ReviewTicket {
    std::string Id;
};

class IStoreReview {
public:
    virtual ~IStoreReview() = default;
    virtual void RequestReviewFlow(
        std::function<void(std::optional<ReviewTicket>, ReviewErrorCode)> onDone) = 0;
    virtual void LaunchReviewFlow(const ReviewTicket& ticket,
                                  std::function<void(ReviewErrorCode)> onDone) = 0;
    /// Opens a link such as the store page.
    virtual void OpenUrl(const std::string& url) = 0;
};

}  // namespace platform
