#include "Platform/Ads/AdPresenter.h"

#include "Engine/Core/GameObject.h"  // Runtime.h needs the complete type
#include "Engine/Core/Runtime.h"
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
    // On a phone a full-screen advert takes the screen from the app, which pauses and then
    // resumes when the advert closes; the advert policy counts on that return to tell it
    // from a real one. An advert drawn inside the window pauses the app the same way.
    engine::Runtime* paused = nullptr;
    if (engine::Runtime::Exists() && !engine::Runtime::Current().ApplicationPaused()) {
        paused = &engine::Runtime::Current();
        paused->SetApplicationPaused(true);
    }
    auto close = [closed, paused, fn = presentation.Close](bool watched) {
        if (*closed) return;
        *closed = true;
        if (paused && engine::Runtime::Exists() && &engine::Runtime::Current() == paused &&
            paused->ApplicationPaused()) {
            paused->SetApplicationPaused(false);
        }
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
