// The console's view of the rating prompt, the connectivity gate and the reminders, and the
// verbs that make the desktop services answer as a phone's might (a failing review flow, a
// refused permission, a tap on a reminder).
#include <ctime>
#include <nlohmann/json.hpp>

#include "Content/UI/Rating/PanelRatingBuilder.h"
#include "Engine/Console/Console.h"
#include "GameAsset/Other/GlobalObject.h"
#include "Korvo3rd/Firebase/RemoteConfigControl.h"
#include "Korvo3rd/NoInternet/Scripts/PanelNoInternet.h"
#include "Korvo3rd/Notifications/NotificationHelper.h"
#include "Korvo3rd/Notifications/NotificationManager.h"
#include "Korvo3rd/RatingKorvo/PanelRating.h"
#include "Platform/Notifications/LocalNotifications.h"
#include "Platform/Reachability/Reachability.h"
#include "Platform/Review/LocalStoreReview.h"
#include "Platform/Settings/ServiceHub.h"

namespace content {
namespace {

// Formats a Unix time in the device's time zone, to the minute, so two times within one minute
// read alike. localtime_r fills the local struct instead of a shared static one, and the 16
// characters of a four-digit year's text fit the buffer with room to spare.
std::string LocalTime(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// The two static values are reported even with no panel. The rest needs a GlobalObject that has
// its panel, so a missing "showing" means there is no panel, while false means it is hidden.
nlohmann::json DumpRating() {
    GlobalObject* global = GlobalObject::Instance();
    PanelRating* panel = global ? global->GetPanelRating() : nullptr;
    nlohmann::json out{{"isCallShowRate", PanelRating::IsCallShowRate()},
                       {"callRateCount", PanelRating::CallRateCount()}};
    if (!panel) return out;
    out["isRated"] = panel->IsRated();
    out["showing"] = panel->IsShowing();
    out["step"] = panel->Step();
    out["goldStars"] = panel->GoldStars();
    out["rateCount"] = panel->RateCount();
    out["rateClickable"] = panel->IsRateClickable();
    out["reviewRunning"] = panel->IsReviewRunning();
    // Only the desktop review service can be told to fail, so the key appears only when that one
    // is in use. A null service also ends here, as dynamic_cast turns null into null.
    if (auto* review = dynamic_cast<platform::LocalStoreReview*>(platform::ServiceHub::StoreReview())) {
        out["reviewFails"] = platform::ToString(review->Failure());
    }
    return out;
}

// Unlike the rating dump, this one has the same keys every time: without a gate the two panel
// values fall back to false, so "showing": false may mean hidden or not built.
nlohmann::json DumpNoInternet() {
    GlobalObject* global = GlobalObject::Instance();
    PanelNoInternet* gate = global ? global->GetPanelNoInternet() : nullptr;
    const std::optional<bool> forced = platform::Reachability::Forced();
    // An empty optional means that nothing is forced and is written as "auto"; otherwise true
    // reads "online" and false "offline".
    return {
        {"showing", gate && gate->IsShow()},
        {"mrecWasShowing", gate && gate->WasMrecShowing()},
        {"offlinePlaySwitch", RemoteConfigControl::GetBool(EnumRemoteVarible::offline_play_on_off, false)},
        {"reachability", platform::ToString(platform::Reachability::InternetReachability())},
        {"forced", forced ? nlohmann::json(*forced ? "online" : "offline") : nlohmann::json("auto")}};
}

// "channelRegistered" and "scheduled" start with defaults and are always present. The other keys
// come with their source: permission and openedWith with a device service, pending with the
// desktop one, list and reportedOpen with the manager.
nlohmann::json DumpNotifications() {
    nlohmann::json out{{"channelRegistered", false}, {"scheduled", 0}};
    platform::INotifications* device = platform::ServiceHub::Notifications();
    if (device) {
        out["permission"] = platform::ToString(device->GetPermissionStatus());
        const auto opened = device->GetLastIntentData();
        // Null says that the service holds no opening data; a missing key says that there is no
        // service.
        out["openedWith"] = opened ? nlohmann::json(*opened) : nlohmann::json(nullptr);
    }
    if (auto* local = dynamic_cast<platform::LocalNotifications*>(device))
        out["pending"] = local->PendingCount();
    if (NotificationHelper* helper = NotificationHelper::Instance())
        out["channelRegistered"] = helper->IsInitialized();
    if (NotificationManager* manager = NotificationManager::Instance()) {
        const auto& list = manager->ScheduledNotifications();
        out["scheduled"] = list.size();
        // Made an array from the start, so an empty schedule is dumped as [] and not as null.
        nlohmann::json times = nlohmann::json::array();
        for (const auto& s : list)
            times.push_back({{"at", LocalTime(s.FireTimeUnixSeconds)}, {"content", s.ContentIndex}});
        out["list"] = times;
        out["reportedOpen"] =
            manager->ReportedOpen() ? nlohmann::json(*manager->ReportedOpen()) : nlohmann::json(nullptr);
    }
    return out;
}

}  // namespace

// The dump functions run at each dump and the verbs fetch their service at each call, so both
// follow whatever ServiceHub holds at that moment, not what it held at registration.
void RegisterServiceConsole() {
    engine::Console::AddDumpSection("rating", DumpRating);
    engine::Console::AddDumpSection("noInternet", DumpNoInternet);
    engine::Console::AddDumpSection("notifications", DumpNotifications);
    engine::Console::Register(
        "review", "review none|request|launch  (the step at which the store's review fails)",
        [](const engine::Console::Args& args) {
            auto* review = dynamic_cast<platform::LocalStoreReview*>(platform::ServiceHub::StoreReview());
            // A missing word becomes nullopt, the same result as a word the parser refuses, so one
            // check answers both with the usage line. It comes before the service check, so a
            // mistyped command gets the usage text even where there is no desktop service.
            const auto failure = args.size() >= 2 ? platform::ParseReviewFailure(args[1]) : std::nullopt;
            if (!failure) return engine::CommandResult::Fail("usage: review none|request|launch");
            if (!review) return engine::CommandResult::Fail("no desktop store review service");
            review->SetFailure(*failure);
            return engine::CommandResult::Next();
        });
    engine::Console::Register(
        "notification", "notification open N | notification permission allow|deny",
        [](const engine::Console::Args& args) {
            // Here the service is checked before the words, so without it even a malformed command
            // reports the missing service.
            auto* local = dynamic_cast<platform::LocalNotifications*>(platform::ServiceHub::Notifications());
            if (!local) return engine::CommandResult::Fail("no desktop notification service");
            if (args.size() == 3 && args[1] == "open") {
                // The word is passed on as text; this verb does not turn it into a number.
                local->OpenFromNotification(args[2]);
                return engine::CommandResult::Next();
            }
            if (args.size() == 3 && args[1] == "permission" && (args[2] == "allow" || args[2] == "deny")) {
                // The setter takes the refusal, so deny is true and allow is false; the condition
                // above has ruled out other words.
                local->SetDenyPermission(args[2] == "deny");
                return engine::CommandResult::Next();
            }
            return engine::CommandResult::Fail(
                "usage: notification open N | notification permission allow|deny");
        });
}

}  // namespace content
