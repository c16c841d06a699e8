// The advertising-consent service on the desktop. Answers an update after the configured
// delay; when a form is required (setting), showing it counts as the user's consent, which
// is remembered in the save store so a returning user may request adverts at once.
#pragma once

#include "Platform/Ads/IBackfillAds.h"
#include "Platform/Settings/ServiceSettings.h"

#include <memory>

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

    static constexpr const char* kSaveKey = "LocalConsentStatus";

private:
    void SetStatus(ConsentStatus status);

    ConsentSettings _settings;
    ConsentStatus _status = ConsentStatus::Unknown;
    bool _updated = false;
    std::shared_ptr<LocalConsent*> _alive;
};

}  // namespace platform
