/*
 * Plays a consent flow from the values a test sets. A successful Update replaces the status, the
 * form turns Required into Obtained, and CanRequestAds reads that status. Replies go through
 * Deliver, and the two that touch the object first check that it still exists.
 */
#include "Platform/Doubles/ScriptedConsent.h"

#include "Platform/Settings/Deliver.h"

namespace platform::doubles {

ScriptedConsent::ScriptedConsent() : _alive(std::make_shared<ScriptedConsent*>(this)) {}

bool ScriptedConsent::CanRequestAds() const {
    // CanRequestBefore counts only while the status is Unknown; Required answers false until the
    // form has run.
    if (_status == ConsentStatus::Unknown) return CanRequestBefore;
    return _status == ConsentStatus::NotRequired || _status == ConsentStatus::Obtained;
}

void ScriptedConsent::Update(const ConsentRequestParameters& parameters,
                             std::function<void(std::optional<std::string>)> onDone) {
    ++UpdateCalls;
    LastParameters = parameters;
    if (!Answers) return;
    std::weak_ptr<ScriptedConsent*> alive = _alive;
    Deliver(CallbackDelay, [alive, onDone = std::move(onDone)] {
        auto self = alive.lock();
        if (!self) return;
        ScriptedConsent& c = **self;
        // Both values are read when the reply arrives, so a test can change them during the delay.
        // An error leaves the status as it was.
        if (!c.UpdateError) c._status = c.StatusAfterUpdate;
        if (onDone) onDone(c.UpdateError);
    });
}

void ScriptedConsent::LoadAndShowConsentFormIfRequired(
    std::function<void(std::optional<std::string>)> onDone) {
    std::weak_ptr<ScriptedConsent*> alive = _alive;
    Deliver(CallbackDelay, [alive, onDone = std::move(onDone)] {
        auto self = alive.lock();
        if (!self) return;
        if ((*self)->_status == ConsentStatus::Required) {
            ++(*self)->FormShows;
            (*self)->_status = ConsentStatus::Obtained;
        }
        if (onDone) onDone(std::nullopt);
    });
}

void ScriptedConsent::ShowPrivacyOptionsForm(std::function<void(std::optional<std::string>)> onDone) {
    ++PrivacyFormShows;
    Deliver(CallbackDelay, [onDone = std::move(onDone)] {
        if (onDone) onDone(std::nullopt);
    });
}

}  // namespace platform::doubles
