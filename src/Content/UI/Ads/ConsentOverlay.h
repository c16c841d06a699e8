// The consent service's forms in the window and headless alike, drawn with the game's own
// widgets over everything, the adverts included: the first ask on a start that needs
// consent, and the privacy options opened from the settings panel. The player answers with
// "ConsentOverlay/OnClickConsent" or "ConsentOverlay/OnClickDoNotConsent"; the answer goes
// back to the consent service, which saves it.
#pragma once

#include <deque>
#include <nlohmann/json.hpp>
#include <optional>

#include "Engine/Core/Component.h"
#include "Platform/Ads/AdPresenter.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace content::ui {

/// Above the adverts: a form asked for while an advert is up still comes first.
inline constexpr int kConsentOverlaySortOrder = 2100;

class ConsentOverlay final : public engine::Component {
public:
    static ConsentOverlay* Instance();

    static constexpr const char* kConsent = "ConsentOverlay/OnClickConsent";
    static constexpr const char* kDoNotConsent = "ConsentOverlay/OnClickDoNotConsent";

    /// Puts a form on screen; one waits while another is up.
    void Present(const platform::ConsentForm& form);
    bool Showing() const { return _current.has_value(); }
    std::optional<platform::ConsentFormKind> Kind() const;

    /// The form on screen (kind, the earlier choice), or null.
    nlohmann::json Dump() const;

    /// Builds the widgets; called once by BuildConsentOverlay.
    void Build();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OpenNext();
    void Answer(bool consented);

    std::optional<platform::ConsentForm> _current;
    std::deque<platform::ConsentForm> _queue;
    engine::GameObject* _form = nullptr;
    engine::Text* _title = nullptr;
    engine::Text* _body = nullptr;
    engine::Text* _choiceText = nullptr;
};

/// Creates the persistent consent layer (a root object kept across scene loads).
void BuildConsentOverlay();

}  // namespace content::ui
