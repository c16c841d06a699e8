// The advertising-consent service on the desktop. Answers an update after the configured
// delay; when a form is required (setting), it is put on screen through AdPresenter and the
// user answers it (consent or not; either way the choice is made and adverts may be
// requested, without personalisation when declined). Status and choice are remembered in the
// save store, so a returning user may request adverts at once and is not asked again.
#pragma once

#include <memory>
#include <optional>

#include "Platform/Ads/IBackfillAds.h"
#include "Platform/Settings/ServiceSettings.h"

namespace platform {

class LocalConsent : public IConsent {
public:
    explicit LocalConsent(const ConsentSettings& settings);
    void Update(const ConsentRequestParameters& parameters,
                std::function<void(std::optional<std::string>)> onDone) override;
    bool CanRequestAds() const override;
    ConsentStatus GetConsentStatus() const override { return _status; }
    bool IsPrivacyOptionsRequired() const override { return _settings.FormRequired && _updated; }
    void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<std::string>)> onDone) override;
    void ShowPrivacyOptionsForm(std::function<void(std::optional<std::string>)> onDone) override;
    void Reset() override;

    /// The user's answer to the last form: true consented, false declined; none yet.
    std::optional<bool> Consented() const { return _consented; }

    static constexpr const char* kSaveKey = "LocalConsentStatus";
    static constexpr const char* kChoiceKey = "LocalConsentChoice";

private:
    void SetStatus(ConsentStatus status);
    void SetChoice(std::optional<bool> consented);

    ConsentSettings _settings;
    ConsentStatus _status = ConsentStatus::Unknown;
    bool _updated = false;
    std::optional<bool> _consented;
    std::shared_ptr<LocalConsent*> _alive;
};

}  // namespace platform
