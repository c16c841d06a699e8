#include "Platform/Ads/AdPresenter.h"

#include "Platform/Settings/Deliver.h"

#include <memory>

namespace platform {
namespace {
std::function<void(const AdPresentation&)>& Presenter() {
    static std::function<void(const AdPresentation&)> presenter;
    return presenter;
}
}  // namespace

void AdPresenter::Set(std::function<void(const AdPresentation&)> presenter) { Presenter() = std::move(presenter); }

void AdPresenter::Present(AdPresentation presentation) {
    // Whoever draws the advert may close it more than once (button and timer); only the
    // first close counts.
    auto closed = std::make_shared<bool>(false);
    auto close = [closed, fn = presentation.Close](bool watched) {
        if (*closed) return;
        *closed = true;
        if (fn) fn(watched);
    };
    presentation.Close = close;
    if (Presenter()) {
        Presenter()(presentation);
        return;
    }
    Deliver(presentation.Seconds, [close] { close(true); });
}

}  // namespace platform
