/*
 * Keeps the installed services, the data folder and the device record in one static object that
 * the static methods share. Getters lend out raw pointers while the slots keep ownership. Device
 * records take one of two routes to the same file: Record builds a JSON object, and RecordFields
 * writes sorted fields through a reused line writer, turning to Record when that cannot serve.
 * SetDataDir has to come before the first record, because an empty path makes the append return
 * false without a log entry. The slots have no lock; only the device line and its file do.
 */
#include "Platform/Settings/ServiceHub.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <mutex>

#include "Engine/Core/GameObject.h"  // Runtime.h needs the complete type
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/WallClock.h"
#include "Platform/Settings/JsonLineWriter.h"
#include "Platform/Settings/JsonLinesFile.h"

namespace platform {
namespace {

// Members are destroyed in reverse order, so at exit Device goes before any service still in its
// slot. Reset empties the slots earlier, while Device still exists.
struct Slots {
    std::unique_ptr<IMediationAds> Mediation;
    std::unique_ptr<IBackfillAds> Backfill;
    std::unique_ptr<IConsent> Consent;
    std::unique_ptr<IAnalytics> Analytics;
    std::unique_ptr<IRemoteConfig> RemoteConfig;
    std::unique_ptr<IAttribution> Attribution;
    std::unique_ptr<IStoreReview> StoreReview;
    std::unique_ptr<INotifications> Notifications;
    std::filesystem::path DataDir;
    JsonLinesFile Device;
    JsonLineWriter DeviceLine;
    std::mutex DeviceLineMutex;
};

// Built on first use, so the hub also works when called while other static objects are being
// initialised.
Slots& S() {
    static Slots slots;
    return slots;
}

}  // namespace

// The pointer is null while the slot is empty and stops being valid once the slot is set again or
// Reset runs, so fetch it anew instead of storing it.
IMediationAds* ServiceHub::Mediation() { return S().Mediation.get(); }
IBackfillAds* ServiceHub::Backfill() { return S().Backfill.get(); }
IConsent* ServiceHub::Consent() { return S().Consent.get(); }
IAnalytics* ServiceHub::Analytics() { return S().Analytics.get(); }
IRemoteConfig* ServiceHub::RemoteConfig() { return S().RemoteConfig.get(); }
IAttribution* ServiceHub::Attribution() { return S().Attribution.get(); }
IStoreReview* ServiceHub::StoreReview() { return S().StoreReview.get(); }
INotifications* ServiceHub::Notifications() { return S().Notifications.get(); }

// Move assignment stores the new service before destroying the old one, so a getter called from
// the old one's destructor already sees the new one. Passing null empties the slot.
void ServiceHub::SetMediation(std::unique_ptr<IMediationAds> sdk) { S().Mediation = std::move(sdk); }
void ServiceHub::SetBackfill(std::unique_ptr<IBackfillAds> sdk) { S().Backfill = std::move(sdk); }
void ServiceHub::SetConsent(std::unique_ptr<IConsent> sdk) { S().Consent = std::move(sdk); }
void ServiceHub::SetAnalytics(std::unique_ptr<IAnalytics> sdk) { S().Analytics = std::move(sdk); }
void ServiceHub::SetRemoteConfig(std::unique_ptr<IRemoteConfig> sdk) { S().RemoteConfig = std::move(sdk); }
void ServiceHub::SetAttribution(std::unique_ptr<IAttribution> sdk) { S().Attribution = std::move(sdk); }
void ServiceHub::SetStoreReview(std::unique_ptr<IStoreReview> sdk) { S().StoreReview = std::move(sdk); }
void ServiceHub::SetNotifications(std::unique_ptr<INotifications> sdk) { S().Notifications = std::move(sdk); }

// Only the services go; the data folder and device record stay set, so Record keeps working
// afterwards.
void ServiceHub::Reset() {
    Slots& s = S();
    s.Mediation.reset();
    s.Backfill.reset();
    s.Consent.reset();
    s.Analytics.reset();
    s.RemoteConfig.reset();
    s.Attribution.reset();
    s.StoreReview.reset();
    s.Notifications.reset();
}

void ServiceHub::SetDataDir(const std::filesystem::path& dataDir, const std::string& deviceFile) {
    S().DataDir = dataDir;
    // An empty folder gives an empty path, which turns recording off; joining would instead leave
    // a relative path in the working directory.
    S().Device.SetPath(dataDir.empty() ? std::filesystem::path{} : dataDir / deviceFile);
}

const std::filesystem::path& ServiceHub::DataDir() { return S().DataDir; }

std::filesystem::path ServiceHub::DeviceFilePath() { return S().Device.Path(); }

void ServiceHub::Record(const std::string& kind, nlohmann::json fields) {
    // Anything that is not an object, null included, is replaced by an empty one, so the record is
    // still written with its three standard fields. Those are set last and overwrite fields of the
    // same name.
    if (!fields.is_object()) fields = nlohmann::json::object();
    fields["kind"] = kind;
    fields["time"] = engine::Runtime::Exists() ? engine::Time::UnscaledTime() : 0.0;
    fields["unix_time"] = engine::WallClock::UnixSeconds();
    S().Device.Append(fields);
}

// The fields hold views of the caller's text, which must stay alive until this returns. The steps
// are: sort into a fixed array, write under the lock, and fall back to Record if the writer fails.
void ServiceHub::RecordFields(std::string_view kind, std::initializer_list<Field> fields) {
    struct Entry {
        std::string_view Key;
        std::variant<std::string_view, double, int64_t> Value;
    };
    // Counts the three standard fields too, so up to 13 caller fields fit; a fourteenth sends the
    // record the general way.
    constexpr size_t kMost = 16;
    const Entry own[] = {{"kind", kind},
                         {"time", engine::Runtime::Exists() ? engine::Time::UnscaledTime() : 0.0},
                         {"unix_time", engine::WallClock::UnixSeconds()}};
    if (fields.size() + std::size(own) > kMost) {
        nlohmann::json general = nlohmann::json::object();
        for (const Field& f : fields) {
            std::visit([&](auto v) { general[std::string(f.Key)] = v; }, f.Value);
        }
        Record(std::string(kind), std::move(general));
        return;
    }
    // Sorted by key as the general way writes them, a key given again replacing the first
    // (kind, time and unix_time last, as Record sets them over the fields).
    std::array<Entry, kMost> sorted{};
    size_t count = 0;
    // One step of an insertion sort. The scan passes every larger key, so an equal key, if there
    // is one, sits just before the stop position and is overwritten there. The size check above
    // keeps count within the array, as repeated keys only lower it.
    auto insert = [&](const Entry& e) {
        size_t at = count;
        while (at > 0 && e.Key < sorted[at - 1].Key) --at;
        if (at > 0 && sorted[at - 1].Key == e.Key) {
            sorted[at - 1] = e;
            return;
        }
        // Source and target overlap by all but one element, so the copy has to run from the back;
        // a forward copy would overwrite entries before they had moved.
        std::copy_backward(sorted.begin() + static_cast<std::ptrdiff_t>(at),
                           sorted.begin() + static_cast<std::ptrdiff_t>(count),
                           sorted.begin() + static_cast<std::ptrdiff_t>(count + 1));
        sorted[at] = e;
        ++count;
    };
    for (const Field& f : fields) {
        std::visit([&](auto v) { insert({f.Key, v}); }, f.Value);
    }
    for (const Entry& e : own) insert(e);

    Slots& slots = S();
    // All callers share one DeviceLine, and text below is only a view, so the lock is held until
    // AppendLine has returned. AppendLine takes the file's own lock inside this one.
    std::unique_lock lock(slots.DeviceLineMutex);
    JsonLineWriter& line = slots.DeviceLine;
    line.Begin();
    for (size_t i = 0; i < count; ++i) {
        line.Key(sorted[i].Key);
        std::visit(
            [&](auto v) {
                if constexpr (std::is_same_v<decltype(v), std::string_view>) {
                    line.String(v);
                } else if constexpr (std::is_same_v<decltype(v), double>) {
                    line.Number(v);
                } else {
                    line.Integer(v);
                }
            },
            sorted[i].Value);
    }
    const std::string_view text = line.End();
    if (!line.Failed()) {
        slots.Device.AppendLine(text);
        return;
    }
    // Record does not use DeviceLine, so other threads may have it while the JSON object is built.
    lock.unlock();
    nlohmann::json general = nlohmann::json::object();
    for (const Field& f : fields) {
        std::visit([&](auto v) { general[std::string(f.Key)] = v; }, f.Value);
    }
    Record(std::string(kind), std::move(general));
}

}  // namespace platform
