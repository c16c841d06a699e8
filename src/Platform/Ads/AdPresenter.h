// The hook through which a full-screen advert of a local network is put on screen. With no
// presenter installed, a shown advert "displays" for its configured time and closes itself;
// a UI overlay may install one to draw the advert and decide when it closes.
#pragma once

#include <functional>
#include <string>

namespace platform {

struct AdPresentation {
    std::string Format;    // "INTER", "REWARDED", "INTER_IMAGE", "APP_OPEN"
    std::string Network;
    float Seconds = 5.0f;  // how long the advert plays before it may be closed
    bool Rewarded = false;
    /// Call once when the advert leaves the screen; `watched`: it ran to the end (reward).
    std::function<void(bool watched)> Close;
};

class AdPresenter {
public:
    static void Set(std::function<void(const AdPresentation&)> presenter);
    /// Hands the advert to the presenter, or closes it after its time (unscaled) when none.
    static void Present(AdPresentation presentation);
};

}  // namespace platform
