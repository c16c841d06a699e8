/*
 * Holds three tables of text values: defaults, the last fetched answer and the activated values.
 * FetchAsync reads a URL on a detached thread or a file in a delivered callback; either way the
 * answer is parsed by ParseRemoteValues back on the main thread and usually ends in Complete,
 * which stores it and reports to the caller. GetValue looks in the fetched table, then the active
 * one, then the defaults. The tables and the alive flag have no lock, so use and destroy the
 * object on the main thread.
 */
#include "Platform/RemoteConfig/LocalRemoteConfig.h"

#include "Engine/Core/Assets.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MainThread.h"
#include "Platform/RemoteConfig/HttpGet.h"
#include "Platform/Settings/Deliver.h"
#include "Engine/Core/WallClock.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

namespace platform {
namespace {

// Defaults are stored as text like remote values, so ConfigValue converts both alike: true becomes
// "true", the integer 3 "3" and the double 3.0 "3.0". Strings are taken as they are, since dump()
// would add quotes.
std::string TextOf(const RemoteDefault& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>) return v ? "true" : "false";
            else if constexpr (std::is_same_v<V, std::string>) return v;
            else return nlohmann::json(v).dump();
        },
        value);
}

std::string NowText() {
    const std::time_t t = engine::WallClock::NowTimeT();
    char text[64];
    std::tm utc{};
    gmtime_r(&t, &utc);
    std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

std::optional<std::map<std::string, std::string>> ParseRemoteValues(const std::string& text, std::string& error) {
    // The last argument turns exceptions off; bad JSON comes back as a discarded value instead.
    auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        error = "the answer is not a JSON object";
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    // An entry of another kind is skipped without failing the whole answer: {"a": 1, "b": "x",
    // "c": null} gives a = "1" and b = "x", with a warning for c.
    for (auto& [key, value] : document.items()) {
        if (value.is_string()) values[key] = value.get<std::string>();
        else if (value.is_boolean() || value.is_number()) values[key] = value.dump();
        else engine::Log::Warning("Remote value '{}' is neither text, number nor switch; ignored", key);
    }
    return values;
}

LocalRemoteConfig::LocalRemoteConfig(const RemoteConfigSettings& settings, const std::filesystem::path& dataDir)
    : _settings(settings), _dataDir(dataDir) {}

// Callbacks still on their way share this flag and test it before they touch the object.
LocalRemoteConfig::~LocalRemoteConfig() { _alive->Value = false; }

void LocalRemoteConfig::SetDefaults(const std::map<std::string, RemoteDefault>& defaults) {
    for (const auto& [key, value] : defaults) _defaults[key] = TextOf(value);
}

// The cache time is ignored, so each call reads the source again. onDone may be empty.
void LocalRemoteConfig::FetchAsync(double /*cacheExpirationSeconds*/, std::function<void(FetchTaskState)> onDone) {
    _info.Status = LastFetchStatus::Pending;
    const std::string source = _settings.Source;
    if (source.starts_with("http://") || source.starts_with("https://")) {
        std::shared_ptr<Alive> alive = _alive;
        const double timeout = _settings.TimeoutSeconds;
        // The worker uses only its own copies; members are touched in the posted part alone,
        // because the object may be destroyed during the download.
        std::thread([this, alive, source, timeout, onDone = std::move(onDone)] {
            HttpResult result = HttpGet(source, timeout);
            engine::MainThread::Post([this, alive, source, result = std::move(result), onDone] {
                if (!alive->Value) return;
                if (!result.Response) return Complete(std::nullopt, source + ": " + result.Error, onDone);
                // Only 200 is accepted; another status, even 204, counts as a failed fetch.
                if (result.Response->Status != 200)
                    return Complete(std::nullopt, source + ": HTTP " + std::to_string(result.Response->Status),
                                    onDone);
                std::string error;
                auto values = ParseRemoteValues(result.Response->Body, error);
                Complete(values, values ? "" : source + ": " + error, onDone);
            });
        }).detach();
        return;
    }
    std::shared_ptr<Alive> alive = _alive;
    // Even a local file is read in a later callback, so onDone does not run inside FetchAsync.
    Deliver(0.0f, [this, alive, source, onDone = std::move(onDone)] {
        if (!alive->Value) return;
        if (source.empty()) return Complete(std::nullopt, "no remote source configured", onDone);
        std::filesystem::path path =
            std::filesystem::path(source).is_absolute() ? std::filesystem::path(source) : _dataDir / source;
        // No file is the normal desktop case: the "server" has nothing, saved values stand.
        if (std::error_code missing; !std::filesystem::exists(path, missing)) {
            engine::Log::Warning("No remote values at {}; the saved and shipped values stay", path.string());
            // Leaves the same state as a failed Complete, which is not called because it would log
            // an error.
            _info.Status = LastFetchStatus::Failure;
            _info.FailureReason = FetchFailureReason::Error;
            if (onDone) onDone(FetchTaskState::Faulted);
            return;
        }
        std::string why;
        auto text = engine::Assets::ReadText(path, &why);
        if (!text) return Complete(std::nullopt, path.string() + ": cannot be read: " + why, onDone);
        std::string error;
        auto values = ParseRemoteValues(*text, error);
        Complete(values, values ? "" : path.string() + ": " + error, onDone);
    });
}

// Status is set before onDone runs, so the callback can read Info(). Success replaces the whole
// fetched table; failure leaves that table and FetchTime as they were.
void LocalRemoteConfig::Complete(std::optional<std::map<std::string, std::string>> values, const std::string& error,
                                 const std::function<void(FetchTaskState)>& onDone) {
    if (values) {
        _fetched = std::move(*values);
        _info.Status = LastFetchStatus::Success;
        _info.FetchTime = NowText();
        if (onDone) onDone(FetchTaskState::Completed);
        return;
    }
    engine::Log::Error("Remote config fetch failed: {}", error);
    _info.Status = LastFetchStatus::Failure;
    _info.FailureReason = FetchFailureReason::Error;
    if (onDone) onDone(FetchTaskState::Faulted);
}

void LocalRemoteConfig::ActivateAsync() {
    // Merges rather than replaces: with a = 1 and b = 2 active, a fetch holding only a = 5 leaves
    // a = 5 and b = 2.
    for (const auto& [key, value] : _fetched) _active[key] = value;
}

ConfigValue LocalRemoteConfig::GetValue(const std::string& key) const {
    // The fetched table counts as activated for reads right after a success, as the
    // refresh reads values in the same step that asks for activation.
    if (auto it = _fetched.find(key); it != _fetched.end()) return {it->second, ValueSource::RemoteValue};
    if (auto it = _active.find(key); it != _active.end()) return {it->second, ValueSource::RemoteValue};
    if (auto it = _defaults.find(key); it != _defaults.end()) return {it->second, ValueSource::DefaultValue};
    // An unknown key gives empty text with source StaticValue, which tells it apart from a default
    // that is empty.
    return {};
}

}  // namespace platform
