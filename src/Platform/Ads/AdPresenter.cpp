#include "Platform/Ads/AdPresenter.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Engine/Core/GameObject.h"  // Runtime.h needs the complete type
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Platform/Settings/Deliver.h"

namespace platform {
namespace {
std::function<void(const AdPresentation&)>& Presenter() {
    static std::function<void(const AdPresentation&)> presenter;
    return presenter;
}
std::map<std::string, AdView>& ViewTable() {
    static std::map<std::string, AdView> views;
    return views;
}
uint64_t& ViewsChanges() {
    static uint64_t changes = 0;
    return changes;
}
// Entries of removed views, ready for the next view's key and state.
constexpr size_t kSpareViews = 8;
constexpr size_t kKeyRoom = 48;  // keys are "network:FORMAT:unit"
std::vector<std::map<std::string, AdView>::node_type>& SpareViews() {
    static std::vector<std::map<std::string, AdView>::node_type> spare = [] {
        std::vector<std::map<std::string, AdView>::node_type> nodes;
        nodes.reserve(kSpareViews);
        // Two ready from the start: a banner hand-over has the old and the new view up at once.
        std::map<std::string, AdView> made;
        for (const char* name : {"spare-0", "spare-1"}) {
            std::string key(name);
            key.reserve(kKeyRoom);
            made.emplace(std::move(key), AdView{});
        }
        while (!made.empty()) nodes.push_back(made.extract(made.begin()));
        return nodes;
    }();
    return spare;
}
struct Fault {
    std::string Format;
    AdFaultStage Stage;
};
std::vector<Fault>& Faults() {
    static std::vector<Fault> faults;
    return faults;
}
std::function<void(const ConsentForm&)>& FormPresenter() {
    static std::function<void(const ConsentForm&)> presenter;
    return presenter;
}
}  // namespace

const char* ToString(ConsentFormKind kind) {
    return kind == ConsentFormKind::PrivacyOptions ? "PrivacyOptions" : "Consent";
}

void AdPresenter::SetConsentFormPresenter(std::function<void(const ConsentForm&)> presenter) {
    FormPresenter() = std::move(presenter);
}
bool AdPresenter::HasConsentFormPresenter() {
    return static_cast<bool>(FormPresenter());
}

void AdPresenter::PresentConsentForm(ConsentForm form) {
    // One answer per form, whoever answers (a button, the console, the overlay going away).
    auto answered = std::make_shared<bool>(false);
    form.Answer = [answered, fn = std::move(form.Answer)](bool consented) {
        if (*answered) return;
        *answered = true;
        if (fn) fn(consented);
    };
    if (FormPresenter()) {
        FormPresenter()(form);
        return;
    }
    Deliver(0.0f, [answer = form.Answer] { answer(true); });
}

void AdPresenter::Set(std::function<void(const AdPresentation&)> presenter) {
    Presenter() = std::move(presenter);
}
bool AdPresenter::HasPresenter() {
    return static_cast<bool>(Presenter());
}

void AdPresenter::Present(AdPresentation presentation) {
    // Whoever draws the advert may close it more than once (button and console); only the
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

void AdPresenter::PublishView(const std::string& key, const AdView& view) {
    ++ViewsChanges();
    auto& table = ViewTable();
    if (auto it = table.find(key); it != table.end()) {
        it->second = view;
        return;
    }
    auto& spare = SpareViews();
    // An entry whose key has room for this one, so that the copy does not allocate.
    auto roomy = std::find_if(spare.begin(), spare.end(),
                              [&](const auto& node) { return node.key().capacity() >= key.size(); });
    if (roomy == spare.end()) {
        std::string kept;
        kept.reserve(std::max<size_t>(key.size(), kKeyRoom));
        kept = key;
        table.emplace(std::move(kept), view);
        return;
    }
    auto node = std::move(*roomy);
    *roomy = std::move(spare.back());
    spare.pop_back();
    node.key() = key;
    node.mapped() = view;
    table.insert(std::move(node));
}
void AdPresenter::RemoveView(const std::string& key) {
    auto node = ViewTable().extract(key);
    if (node.empty()) return;
    ++ViewsChanges();
    auto& spare = SpareViews();
    if (spare.size() >= kSpareViews) return;
    // A removed view must not keep its network's objects alive through its callbacks.
    node.mapped().Click = nullptr;
    node.mapped().Collapse = nullptr;
    spare.push_back(std::move(node));
}
const std::map<std::string, AdView>& AdPresenter::Views() {
    return ViewTable();
}
uint64_t AdPresenter::ViewsVersion() {
    return ViewsChanges();
}

void AdPresenter::FailNext(const std::string& format, AdFaultStage stage) {
    Faults().push_back({format, stage});
}

bool AdPresenter::TakeFault(const std::string& format, AdFaultStage stage) {
    auto& faults = Faults();
    auto it = std::find_if(faults.begin(), faults.end(), [&](const Fault& f) {
        return f.Format == format && (f.Stage == AdFaultStage::Any || f.Stage == stage);
    });
    if (it == faults.end()) return false;
    faults.erase(it);
    return true;
}

std::map<std::string, int> AdPresenter::PendingFaults() {
    std::map<std::string, int> counts;
    for (const Fault& f : Faults()) ++counts[f.Format];
    return counts;
}

void AdPresenter::Reset() {
    ++ViewsChanges();
    ViewTable().clear();
    Faults().clear();
}

float LocalScreenDensity() {
    const float width = static_cast<float>(engine::Input::ScreenSize().x);
    return std::max(1.0f, width / 360.0f);
}

}  // namespace platform
