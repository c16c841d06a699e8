// A consent service whose answers the test scripts: the update's error, whether adverts may
// be requested before and after it, whether it answers at all.
#pragma once

#include <memory>

#include "Platform/Ads/IBackfillAds.h"

namespace platform::doubles {

class ScriptedConsent : public IConsent {
public:
    ScriptedConsent();
    float CallbackDelay = 0.0f;
    bool Answers = true;
    std::optional<std::string> UpdateError;
    /// Adverts may be requested before the update (a returning user).
    bool CanRequestBefore = false;
    /// Status after the update: NotRequired or Obtained allow adverts; Required shows the form.
    ConsentStatus StatusAfterUpdate = ConsentStatus::NotRequired;
    bool PrivacyOptionsRequired = false;
    int UpdateCalls = 0;
    int FormShows = 0;
    int PrivacyFormShows = 0;
    ConsentRequestParameters LastParameters;

    void Update(const ConsentRequestParameters& parameters,
                std::function<void(std::optional<std::string>)> onDone) override;
    bool CanRequestAds() const override;
    ConsentStatus GetConsentStatus() const override { return _status; }
    bool IsPrivacyOptionsRequired() const override { return PrivacyOptionsRequired; }
    void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<std::string>)> onDone) override;
    void ShowPrivacyOptionsForm(std::function<void(std::optional<std::string>)> onDone) override;
    void Reset() override {
        _status = ConsentStatus::Unknown;
        CanRequestBefore = false;
    }

private:
    ConsentStatus _status = ConsentStatus::Unknown;
    std::shared_ptr<ScriptedConsent*> _alive;
};

}  // namespace platform::doubles
