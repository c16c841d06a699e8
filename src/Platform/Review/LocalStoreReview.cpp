/*
 * Plays the store's two-step review flow with numbered tickets and a failure chosen by setting.
 * The outcome of each step is decided and recorded during the call, and Deliver only delays the
 * callback. A later SetFailure therefore does not change an answer under way, and the callbacks
 * hold copies, so they do not need this object to live on.
 */
#include "Platform/Review/LocalStoreReview.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Platform/Settings/Deliver.h"
#include "Platform/Settings/ServiceHub.h"

namespace platform {

const char* ToString(ReviewFailure failure) {
    switch (failure) {
        case ReviewFailure::None:
            return "none";
        case ReviewFailure::Request:
            return "request";
        case ReviewFailure::Launch:
            return "launch";
    }
    return "?";
}

// Compares with ToString so the spellings live in one place; case matters, so "Launch" gives
// nullopt. A new enumerator must be added to this list too.
std::optional<ReviewFailure> ParseReviewFailure(const std::string& text) {
    for (ReviewFailure f : {ReviewFailure::None, ReviewFailure::Request, ReviewFailure::Launch}) {
        if (text == ToString(f)) return f;
    }
    return std::nullopt;
}

void LocalStoreReview::RequestReviewFlow(
    std::function<void(std::optional<ReviewTicket>, ReviewErrorCode)> onDone) {
    // The counter rises for a failing request too: if the first fails, the next ticket is
    // review-ticket-2.
    ReviewTicket ticket{"review-ticket-" + std::to_string(++_tickets)};
    const bool fail = _failure == ReviewFailure::Request;
    ServiceHub::Record("review_request", {{"ticket", fail ? std::string() : ticket.Id}});
    Deliver(_delaySeconds, [ticket, fail, onDone = std::move(onDone)] {
        if (!onDone) return;
        if (fail)
            onDone(std::nullopt, ReviewErrorCode::ErrorRequestingFlow);
        else
            onDone(ticket, ReviewErrorCode::NoError);
    });
}

void LocalStoreReview::LaunchReviewFlow(const ReviewTicket& ticket,
                                        std::function<void(ReviewErrorCode)> onDone) {
    // Only an empty id is rejected; ids are not compared with the tickets handed out.
    const bool known = !ticket.Id.empty() && _failure != ReviewFailure::Launch;
    ServiceHub::Record("review_flow", {{"ticket", ticket.Id}});
    Deliver(_delaySeconds, [known, onDone = std::move(onDone)] {
        if (onDone) onDone(known ? ReviewErrorCode::NoError : ReviewErrorCode::ErrorLaunchingFlow);
    });
}

void LocalStoreReview::OpenUrl(const std::string& url) {
    // A link with control characters is not a link; it must not reach the record as one.
    const bool clean = !url.empty() && std::none_of(url.begin(), url.end(), [](char c) {
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and
        // would count as control characters.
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
