/*
 * Keeps the consent status and the user's choice, reads both from the save store at construction,
 * and answers callers through callbacks delivered later. Update settles the status; a status of
 * Required is what lets LoadAndShowConsentFormIfRequired put up a form, whose answer sets Obtained
 * together with the choice. Callbacks hold a weak reference to _alive, so once the service is
 * destroyed they do nothing and the caller's onDone is not run.
 */
#include "Platform/Ads/LocalConsent.h"

#include "Engine/Core/Log.h"
#include "Engine/Save/SaveStore.h"
#include "Platform/Ads/AdPresenter.h"
#include "Platform/Settings/Deliver.h"
#include "Platform/Settings/ServiceHub.h"

namespace platform {

LocalConsent::LocalConsent(const ConsentSettings& settings)
    : _settings(settings), _alive(std::make_shared<LocalConsent*>(this)) {
    const int saved = engine::SaveStore::GetInt(kSaveKey, static_cast<int>(ConsentStatus::Unknown));
    // The range check keeps a stray saved number from being cast to a status; such a number leaves
    // the status at Unknown.
    if (saved >= 0 && saved <= static_cast<int>(ConsentStatus::Obtained))
        _status = static_cast<ConsentStatus>(saved);
    // The default of -1 stands for no answer, so a missing key leaves _consented empty, which is
    // distinct from a saved 0, meaning declined.
    const int choice = engine::SaveStore::GetInt(kChoiceKey, -1);
    if (choice == 0 || choice == 1) _consented = choice == 1;
}

void LocalConsent::SetStatus(ConsentStatus status) {
    _status = status;
    engine::SaveStore::SetInt(kSaveKey, static_cast<int>(status));
}

// An empty choice deletes the key instead of saving a value, so the next start reads the -1
// default and finds no answer again.
void LocalConsent::SetChoice(std::optional<bool> consented) {
    _consented = consented;
    if (consented)
        engine::SaveStore::SetInt(kChoiceKey, *consented ? 1 : 0);
    else
        engine::SaveStore::DeleteKey(kChoiceKey);
}

// The choice plays no part here: a user who declined has the status Obtained and gets true, while
// Unknown and Required give false.
bool LocalConsent::CanRequestAds() const {
    return _status == ConsentStatus::NotRequired || _status == ConsentStatus::Obtained;
}

void LocalConsent::Update(const ConsentRequestParameters& parameters,
                          std::function<void(std::optional<std::string>)> onDone) {
    std::weak_ptr<LocalConsent*> alive = _alive;
    const bool underAge = parameters.TagForUnderAgeOfConsent;
    Deliver(_settings.DelaySeconds, [alive, underAge, onDone = std::move(onDone)] {
        auto self = alive.lock();
        if (!self) return;
        LocalConsent& consent = **self;
        consent._updated = true;
        // An answer already given stands. Any other status is worked out afresh from the setting,
        // so a saved NotRequired turns into Required if FormRequired has been switched on since.
        if (consent._status != ConsentStatus::Obtained) {
            consent.SetStatus(consent._settings.FormRequired ? ConsentStatus::Required
                                                             : ConsentStatus::NotRequired);
        }
        ServiceHub::Record("consent_update",
                           {{"status", ToString(consent._status)}, {"under_age", underAge}});
        if (onDone) onDone(std::nullopt);
    });
}

void LocalConsent::LoadAndShowConsentFormIfRequired(std::function<void(std::optional<std::string>)> onDone) {
    std::weak_ptr<LocalConsent*> alive = _alive;
    // The status is judged at the call, so Update must have reported first: a status still Unknown
    // takes this path and completes with no error and no form.
    if (_status != ConsentStatus::Required) {
        Deliver(0.0f, [alive, onDone = std::move(onDone)] {
            if (alive.lock() && onDone) onDone(std::nullopt);
        });
        return;
    }
    // The form takes its time to load, then waits for the user's answer.
    Deliver(_settings.DelaySeconds, [alive, onDone = std::move(onDone)] {
        if (!alive.lock()) return;
        ConsentForm form;
        form.Kind = ConsentFormKind::Consent;
        form.Answer = [alive, onDone](bool consented) {
            auto self = alive.lock();
            if (!self) return;
            (*self)->SetStatus(ConsentStatus::Obtained);
            (*self)->SetChoice(consented);
            ServiceHub::Record("consent_form",
                               {{"status", ToString((*self)->_status)}, {"consented", consented}});
            if (onDone) onDone(std::nullopt);
        };
        AdPresenter::PresentConsentForm(std::move(form));
    });
}

void LocalConsent::ShowPrivacyOptionsForm(std::function<void(std::optional<std::string>)> onDone) {
    std::weak_ptr<LocalConsent*> alive = _alive;
    // _updated is not saved, so even a returning user needs an Update in this run before the
    // options can open.
    if (!IsPrivacyOptionsRequired()) {
        Deliver(0.0f, [alive, onDone = std::move(onDone)] {
            if (alive.lock() && onDone) onDone(std::string("Privacy options are not required"));
        });
        return;
    }
    ConsentForm form;
    form.Kind = ConsentFormKind::PrivacyOptions;
    // Lets the form know the present choice; it is empty when no answer has been given.
    form.Current = _consented;
    form.Answer = [alive, onDone = std::move(onDone)](bool consented) {
        auto self = alive.lock();
        if (!self) return;
        (*self)->SetStatus(ConsentStatus::Obtained);
        (*self)->SetChoice(consented);
        ServiceHub::Record("privacy_options", {{"consented", consented}});
        if (onDone) onDone(std::nullopt);
    };
    AdPresenter::PresentConsentForm(std::move(form));
}

// Clears the saved values as well as those in memory. With _updated false, the privacy options are
// refused until another Update has reported.
void LocalConsent::Reset() {
    _updated = false;
    SetStatus(ConsentStatus::Unknown);
    SetChoice(std::nullopt);
}

}  // namespace platform
