// The store's in-app review flow: ask for a ticket, launch the flow with it; when either
// step fails, open the store page instead.
#pragma once

#include <string>

class InAppReview {
public:
    static void SetAppId(std::string appId);
    static std::string StorePageUrl();
    static void StartRequestReview();
};
