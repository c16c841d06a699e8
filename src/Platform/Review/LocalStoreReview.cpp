#include "Platform/Review/LocalStoreReview.h"

#include "Engine/Core/Log.h"
#include "Platform/Settings/Deliver.h"
#include "Platform/Settings/ServiceHub.h"

#include <algorithm>

namespace platform {

void LocalStoreReview::RequestReviewFlow(std::function<void(std::optional<ReviewTicket>, ReviewErrorCode)> onDone) {
    ReviewTicket ticket{"review-ticket-" + std::to_string(++_tickets)};
    ServiceHub::Record("review_request", {{"ticket", ticket.Id}});
    Deliver(_delaySeconds, [ticket, onDone = std::move(onDone)] {
        if (onDone) onDone(ticket, ReviewErrorCode::NoError);
    });
}

void LocalStoreReview::LaunchReviewFlow(const ReviewTicket& ticket, std::function<void(ReviewErrorCode)> onDone) {
    const bool known = !ticket.Id.empty();
    ServiceHub::Record("review_flow", {{"ticket", ticket.Id}});
    Deliver(_delaySeconds, [known, onDone = std::move(onDone)] {
        if (onDone) onDone(known ? ReviewErrorCode::NoError : ReviewErrorCode::ErrorLaunchingFlow);
    });
}

void LocalStoreReview::OpenUrl(const std::string& url) {
    // A link with control characters is not a link; it must not reach the record as one.
    const bool clean = !url.empty() && std::none_of(url.begin(), url.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
    if (!clean) {
        engine::Log::Error("Store review: refused to open a malformed link");
        return;
    }
    engine::Log::Info("Open URL: {}", url);
    ServiceHub::Record("open_url", {{"url", url}});
}

}  // namespace platform
