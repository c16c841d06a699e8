// The store review flow on the desktop: a ticket after the configured delay, a launched flow
// that completes after the same delay, and links opened; each step goes to the device record.
#pragma once

#include <memory>

#include "Platform/Review/IStoreReview.h"

namespace platform {

/// Which step of the review flow the desktop store answers with an error (to try the
/// store-page fallback).
enum class ReviewFailure : int32_t { None = 0, Request = 1, Launch = 2 };
const char* ToString(ReviewFailure failure);
/// "none", "request" or "launch"; nullopt for anything else.
std::optional<ReviewFailure> ParseReviewFailure(const std::string& text);

class LocalStoreReview : public IStoreReview {
public:
    explicit LocalStoreReview(float delaySeconds, ReviewFailure failure = ReviewFailure::None)
        : _delaySeconds(delaySeconds), _failure(failure) {}
    void SetFailure(ReviewFailure failure) { _failure = failure; }
    ReviewFailure Failure() const { return _failure; }
    void RequestReviewFlow(std::function<void(std::optional<ReviewTicket>, ReviewErrorCode)> onDone) override;
    void LaunchReviewFlow(const ReviewTicket& ticket, std::function<void(ReviewErrorCode)> onDone) override;
    void OpenUrl(const std::string& url) override;

private:
    float _delaySeconds;
    ReviewFailure _failure;
    int _tickets = 0;
};

}  // namespace platform
