/*
 * Shows consent forms one at a time and returns each answer through the callback the form carries.
 * Awake registers a handler with AdPresenter; a form that arrives there goes to Present, which
 * queues it, and OpenNext puts it up when no other is showing. The two buttons lead to Answer,
 * which moves on to the next form before it reports the choice. Forms still held at destruction
 * are answered as no consent, so each caller that gave a callback hears back. Build creates the
 * widgets, and until it has run a form can be current without being visible.
 */
#include "Content/UI/Ads/ConsentOverlay.h"

#include "Content/UI/Kit/KitSprites.h"
#include "Content/UI/Kit/UIKit.h"
#include "Content/UI/Loading/ScreenSprites.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace content::ui {
namespace {

ConsentOverlay* g_instance = nullptr;

constexpr const char* kConsentTitle = "Before you play";
constexpr const char* kPrivacyTitle = "Privacy options";
constexpr const char* kConsentText =
    "Feather is free to play because of adverts. With your consent, our advert partners may use "
    "data from this device, such as its advertising id, to pick adverts that suit you. Without it "
    "you still see adverts, only less tailored: the same corn for every hen in the yard.";
constexpr const char* kPrivacyText =
    "Change whether our advert partners may use data from this device to pick adverts that suit "
    "you. The flock plays on either way.";
constexpr const char* kFootnote = "You can change your choice any time under Settings, PRIVACY.";

}  // namespace

ConsentOverlay* ConsentOverlay::Instance() {
    return g_instance;
}

void ConsentOverlay::Awake() {
    g_instance = this;
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
    engine::Ref<ConsentOverlay> self(this);
    // The handler stays with AdPresenter and may be called after this overlay is gone, so it holds
    // a Ref and tests it on each call instead of capturing a bare pointer.
    platform::AdPresenter::SetConsentFormPresenter([self](const platform::ConsentForm& form) {
        if (ConsentOverlay* overlay = self.Get()) {
            overlay->Present(form);
        } else if (form.Answer) {
            form.Answer(false);  // nobody can see it: no consent was given
        }
    });
}

void ConsentOverlay::OnDestroy() {
    // Only the overlay that registered last may unhook: if a second one has woken since,
    // g_instance and the handler belong to it and must stay. Unhooking comes before the pending
    // answers below, so a form requested from inside one of those callbacks is not queued here
    // while the loop walks the queue.
    if (g_instance == this) {
        g_instance = nullptr;
        platform::AdPresenter::SetConsentFormPresenter({});
    }
    // Forms nobody answered end without consent, so the service and its caller finish.
    if (_current && _current->Answer) _current->Answer(false);
    for (auto& form : _queue)
        if (form.Answer) form.Answer(false);
    _current.reset();
    _queue.clear();
}

void ConsentOverlay::Build() {
    _form = Fill(GetGameObject(), "Form");
    Backdrop(_form, 0.82f);
    engine::GameObject* face = Card(_form, "Card", {920.0f, 1340.0f})->GetGameObject();
    engine::GameObject* header = Element(face, "Header", {0.5f, 1.0f}, {0.0f, 0.0f}, {920.0f, 170.0f});
    RoundedBox(header, kBlue)->SetRaycastTarget(false);
    _title = Label(Fill(header, "Title"), kConsentTitle, 78.0f, kWhite, true);
    _title->SetWrap(false);

    // The chicken's head on a golden disc: this is the game asking, not an advert.
    engine::GameObject* art = Element(face, "Emblem", {0.5f, 1.0f}, {0.0f, -210.0f}, {230.0f, 230.0f});
    engine::Image* disc = art->AddComponent<engine::Image>();
    disc->SetSprite(CircleSprite());
    disc->SetColor(kGold);
    disc->SetRaycastTarget(false);
    engine::Image* emblem =
        Element(art, "Chicken", {0.5f, 0.5f}, {0.0f, 0.0f}, {170.0f, 170.0f})->AddComponent<engine::Image>();
    emblem->SetSprite(sprites::ChickenEmblem());
    emblem->SetRaycastTarget(false);

    _body = Body(face, "Text", kConsentText, {0.5f, 1.0f}, {0.0f, -465.0f}, {800.0f, 335.0f}, 44.0f);
    _choiceText =
        Body(face, "Choice", "", {0.5f, 1.0f}, {0.0f, -815.0f}, {800.0f, 60.0f}, 40.0f, kHeaderColor);
    Body(face, "Footnote", kFootnote, {0.5f, 0.0f}, {0.0f, 360.0f}, {800.0f, 90.0f}, 34.0f);

    MakeButton(face, "ButtonConsent", {0.5f, 0.0f}, {0.0f, 210.0f}, {640.0f, 140.0f}, ButtonStyle::Primary,
               "CONSENT", "OnClickConsent", this, [this] { Answer(true); });
    MakeButton(face, "ButtonDoNotConsent", {0.5f, 0.0f}, {0.0f, 50.0f}, {640.0f, 130.0f},
               ButtonStyle::Secondary, "DO NOT CONSENT", "OnClickDoNotConsent", this,
               [this] { Answer(false); });
    _form->SetActive(false);
}

void ConsentOverlay::Present(const platform::ConsentForm& form) {
    _queue.push_back(form);
    // With a form already up, the new one just waits its turn; Answer brings it forward later.
    if (!_current) OpenNext();
}

void ConsentOverlay::OpenNext() {
    _current.reset();
    if (_queue.empty()) {
        if (_form) _form->SetActive(false);
        return;
    }
    _current = std::move(_queue.front());
    _queue.pop_front();
    const bool privacy = _current->Kind == platform::ConsentFormKind::PrivacyOptions;
    engine::Log::Info("Consent form on screen: {}", platform::ToString(_current->Kind));
    // Without widgets the form still counts as current, so Showing and Dump report it and it waits
    // for Answer or OnDestroy.
    if (!_form) return;
    _form->SetActive(true);
    _title->SetText(privacy ? kPrivacyTitle : kConsentTitle);
    _body->SetText(privacy ? kPrivacyText : kConsentText);
    std::string choice;
    // Current is tested twice over: first whether an earlier choice exists, then what it was. A
    // stored refusal therefore reads "Now: no consent", while no stored choice leaves the line
    // blank.
    if (privacy && _current->Current) choice = *_current->Current ? "Now: consent given" : "Now: no consent";
    // Set even when empty, to clear the line a previous privacy form may have left.
    _choiceText->SetText(choice);
}

void ConsentOverlay::Answer(bool consented) {
    // A tap with no form up has nothing to answer and is dropped.
    if (!_current) return;
    // The callback is copied out first because OpenNext replaces _current. It is called last so
    // that it sees the overlay settled: if it asks for another form and none was waiting, Present
    // opens that form at once.
    auto answer = _current->Answer;
    engine::Log::Info("Consent form answered: {}", consented ? "consent" : "do not consent");
    OpenNext();
    if (answer) answer(consented);
}

std::optional<platform::ConsentFormKind> ConsentOverlay::Kind() const {
    if (!_current) return std::nullopt;
    return _current->Kind;
}

nlohmann::json ConsentOverlay::Dump() const {
    if (!_current) return nullptr;
    // "waiting" counts the forms behind the one on screen, not that one itself.
    nlohmann::json json{{"kind", platform::ToString(_current->Kind)}, {"waiting", _queue.size()}};
    json["current"] = _current->Current ? nlohmann::json(*_current->Current) : nlohmann::json(nullptr);
    return json;
}

void BuildConsentOverlay() {
    engine::Canvas* canvas = MakeCanvas("ConsentOverlay", kConsentOverlaySortOrder);
    canvas->GetGameObject()->AddComponent<ConsentOverlay>()->Build();
}

}  // namespace content::ui
