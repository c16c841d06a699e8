#include "Platform/Ads/LocalConsent.h"

#include "Engine/Core/Log.h"
#include "Engine/Save/SaveStore.h"
#include "Platform/Settings/Deliver.h"
#include "Platform/Settings/ServiceHub.h"

namespace platform {

LocalConsent::LocalConsent(const ConsentSettings& settings)
    : _settings(settings), _alive(std::make_shared<LocalConsent*>(this)) {
    const int saved = engine::SaveStore::GetInt(kSaveKey, static_cast<int>(ConsentStatus::Unknown));
    if (saved >= 0 && saved <= static_cast<int>(ConsentStatus::Obtained)) _status = static_cast<ConsentStatus>(saved);
}

void LocalConsent::SetStatus(ConsentStatus status) {
    _status = status;
    engine::SaveStore::SetInt(kSaveKey, static_cast<int>(status));
}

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
        if (consent._status != ConsentStatus::Obtained) {
            consent.SetStatus(consent._settings.FormRequired ? ConsentStatus::Required : ConsentStatus::NotRequired);
        }
        ServiceHub::Record("consent_update", {{"status", ToString(consent._status)}, {"under_age", underAge}});
        if (onDone) onDone(std::nullopt);
    });
}

void LocalConsent::LoadAndShowConsentFormIfRequired(std::function<void(std::optional<std::string>)> onDone) {
    std::weak_ptr<LocalConsent*> alive = _alive;
    const bool show = _status == ConsentStatus::Required;
    Deliver(show ? _settings.DelaySeconds : 0.0f, [alive, show, onDone = std::move(onDone)] {
        auto self = alive.lock();
        if (!self) return;
        if (show) {
            (*self)->SetStatus(ConsentStatus::Obtained);
            ServiceHub::Record("consent_form", {{"status", ToString((*self)->_status)}});
        }
        if (onDone) onDone(std::nullopt);
    });
}

void LocalConsent::ShowPrivacyOptionsForm(std::function<void(std::optional<std::string>)> onDone) {
    const bool required = IsPrivacyOptionsRequired();
    Deliver(0.0f, [required, onDone = std::move(onDone)] {
        if (required) ServiceHub::Record("privacy_options", nlohmann::json::object());
        if (onDone) onDone(required ? std::nullopt : std::optional<std::string>("Privacy options are not required"));
    });
}

void LocalConsent::Reset() {
    _updated = false;
    SetStatus(ConsentStatus::Unknown);
}

}  // namespace platform
