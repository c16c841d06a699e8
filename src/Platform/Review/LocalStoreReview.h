// The store review flow on the desktop: a ticket after the configured delay, a launched flow
// that completes after the same delay, and links opened; each step goes to the device record.
#pragma once

#include "Platform/Review/IStoreReview.h"

#include <memory>

namespace platform {

class LocalStoreReview : public IStoreReview {
public:
    explicit LocalStoreReview(float delaySeconds) : _delaySeconds(delaySeconds) {}
    void RequestReviewFlow(std::function<void(std::optional<ReviewTicket>, ReviewErrorCode)> onDone) override;
    void LaunchReviewFlow(const ReviewTicket& ticket, std::function<void(ReviewErrorCode)> onDone) override;
    void OpenUrl(const std::string& url) override;

private:
    float _delaySeconds;
    int _tickets = 0;
};

}  // namespace platform
