/*
 * Requests a store review in two asynchronous steps, the second using the ticket that the first
 * delivers. Without a store service the request ends with a warning; an error at either step opens
 * the store page, built from the app id that SetAppId has to supply beforehand.
 */
#include "Korvo3rd/RatingKorvo/InAppReview.h"

#include "Engine/Core/Log.h"
#include "Platform/Settings/ServiceHub.h"

namespace {
std::string g_appId;
}

void InAppReview::SetAppId(std::string appId) { g_appId = std::move(appId); }
std::string InAppReview::StorePageUrl() { return "market://details?id=" + g_appId; }

void InAppReview::StartRequestReview() {
    platform::IStoreReview* store = platform::ServiceHub::StoreReview();
    if (!store) {
        engine::Log::Warning("Store review not available");
        return;
    }
    store->RequestReviewFlow([](std::optional<platform::ReviewTicket> ticket, platform::ReviewErrorCode error) {
        // The service is looked up again in each callback, so one that has gone by then is
        // skipped.
        platform::IStoreReview* s = platform::ServiceHub::StoreReview();
        if (!s) return;
        if (error != platform::ReviewErrorCode::NoError || !ticket) {
            engine::Log::Warning("Review request failed: {}", platform::ToString(error));
            s->OpenUrl(StorePageUrl());
            return;
        }
        s->LaunchReviewFlow(*ticket, [](platform::ReviewErrorCode launchError) {
            if (launchError == platform::ReviewErrorCode::NoError) return;
            engine::Log::Warning("Review flow failed: {}", platform::ToString(launchError));
            if (platform::IStoreReview* again = platform::ServiceHub::StoreReview()) again->OpenUrl(StorePageUrl());
        });
    });
}
