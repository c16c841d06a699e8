/*
 * Wraps the consent service's callbacks and, when an answer arrives, re-reads whether the privacy
 * entry is required and raises the change event. Gathering has two stages, an information update
 * and then a form if ads still cannot be requested. Callbacks hold an engine::Ref to the
 * controller, so a result that arrives after it is destroyed still reaches the caller but skips
 * the status update.
 */
#include "Korvo3rd/Ads/Privacy/GoogleMobileAdsConsentController.h"

#include "Engine/Core/Log.h"
#include "Korvo3rd/Ads/Privacy/GoogleMobileAdsController.h"
#include "Platform/Settings/ServiceHub.h"

namespace Korvo::GoogleMobileAds {
namespace {
platform::IConsent* Consent() {
    return platform::ServiceHub::Consent();
}
}  // namespace

void GoogleMobileAdsConsentController::Start() {
    _privacyButtonStatus = false;
    OnChangePrivacyButtonStatus.Raise();
}

bool GoogleMobileAdsConsentController::CanRequestAds() const {
    return Consent() && Consent()->CanRequestAds();
}

void GoogleMobileAdsConsentController::UpdatePrivacyButton() {
    // The event is raised even when the value is unchanged, and a missing service gives false.
    _privacyButtonStatus = Consent() && Consent()->IsPrivacyOptionsRequired();
    OnChangePrivacyButtonStatus.Raise();
}

void GoogleMobileAdsConsentController::GatherConsent(
    std::function<void(std::optional<std::string>)> onComplete) {
    engine::Log::Info("Gathering consent.");
    platform::IConsent* consent = Consent();
    if (!consent) {
        if (onComplete) onComplete(std::nullopt);
        return;
    }
    platform::ConsentRequestParameters parameters;
    parameters.TagForUnderAgeOfConsent = false;
    parameters.Geography = platform::DebugGeography::Disabled;
    parameters.TestDeviceHashedIds = GoogleMobileAdsController::TestDeviceIds();
    engine::Ref<GoogleMobileAdsConsentController> self(this);
    consent->Update(parameters, [self, onComplete](std::optional<std::string> error) {
        // Done before the error check, so the entry follows the service's state after a failed
        // update too.
        if (self) self->UpdatePrivacyButton();
        if (error) {
            if (onComplete) onComplete(error);
            return;
        }
        platform::IConsent* c = Consent();
        // Checked only after the update has answered: if ads may already be requested, or the
        // service is gone, the form is skipped and the caller gets nullopt.
        if (!c || c->CanRequestAds()) {
            if (onComplete) onComplete(std::nullopt);
            return;
        }
        c->LoadAndShowConsentFormIfRequired([self, onComplete](std::optional<std::string> formError) {
            if (self) self->UpdatePrivacyButton();
            if (onComplete) onComplete(formError);
        });
    });
}

void GoogleMobileAdsConsentController::ShowPrivacyOptionsForm(
    std::function<void(std::optional<std::string>)> onComplete) {
    engine::Log::Info("Showing privacy options form.");
    platform::IConsent* consent = Consent();
    if (!consent) {
        // Unlike in GatherConsent, a missing service is an error here, since no form can appear.
        if (onComplete) onComplete(std::string("Consent service not available"));
        return;
    }
    engine::Ref<GoogleMobileAdsConsentController> self(this);
    consent->ShowPrivacyOptionsForm([self, onComplete](std::optional<std::string> error) {
        if (self) self->UpdatePrivacyButton();
        if (onComplete) onComplete(error);
    });
}

void GoogleMobileAdsConsentController::TestConsentForm(const std::string& testDeviceId) {
    platform::IConsent* consent = Consent();
    if (!consent) {
        engine::Log::Error("Consent form error: no consent service");
        return;
    }
    // Forgets the stored consent first, so the update below starts from no earlier answer.
    consent->Reset();
    platform::ConsentRequestParameters parameters;
    parameters.TagForUnderAgeOfConsent = false;
    parameters.Geography = platform::DebugGeography::EEA;
    // An empty id leaves the list as the parameters were created.
    if (!testDeviceId.empty()) parameters.TestDeviceHashedIds = {testDeviceId};
    engine::Ref<GoogleMobileAdsConsentController> self(this);
    consent->Update(parameters, [self](std::optional<std::string> error) {
        if (self) self->UpdatePrivacyButton();
        if (error) {
            engine::Log::Error("Consent form error: {}", *error);
            return;
        }
        platform::IConsent* c = Consent();
        if (!c) return;
        // No CanRequestAds check here, unlike GatherConsent: the service alone decides whether a
        // form is required.
        c->LoadAndShowConsentFormIfRequired([self](std::optional<std::string> formError) {
            if (self) self->UpdatePrivacyButton();
            if (formError) engine::Log::Error("Consent form error: {}", *formError);
        });
    });
}

void GoogleMobileAdsConsentController::ResetConsentInformation() {
    if (Consent()) Consent()->Reset();
    UpdatePrivacyButton();
}

}  // namespace Korvo::GoogleMobileAds
