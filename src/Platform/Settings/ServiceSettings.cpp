/*
 * Fills ServiceSettings from up to two JSON files laid over the built-in values. Load reads each
 * file with ReadDocument and hands a valid object to Apply, which walks its sections with Reader.
 * Reader changes a target only when the field is present and acceptable, so a bad field costs just
 * itself and a later file overrides only what it names. Problems are logged with the file and the
 * dotted field path, and loading carries on. The shipped file has to be applied before the data
 * file, since the last accepted value wins.
 */
#include "Platform/Settings/ServiceSettings.h"

#include "Engine/Core/Assets.h"
#include "Engine/Core/Log.h"

namespace platform {
namespace {

using nlohmann::json;

// Reads optional fields of one object, logging each one of the wrong type with its path.
class Reader {
public:
    // Keeps a reference to the object, not a copy, so the document must outlive the reader and all
    // its children.
    Reader(const json& object, std::string source, std::string path)
        : _object(object), _source(std::move(source)), _path(std::move(path)) {}

    Reader Child(const char* name) const {
        // Static because the returned Reader refers to it after this call ends. Reading from an
        // empty object finds no field, so an absent section leaves all its settings as they are.
        static const json empty = json::object();
        auto it = _object.find(name);
        if (it == _object.end()) return {empty, _source, Join(name)};
        if (!it->is_object()) {
            // A section of the wrong type is logged once here, and its fields are then treated as
            // absent; a missing section is not logged.
            WrongType(name, "an object");
            return {empty, _source, Join(name)};
        }
        return {*it, _source, Join(name)};
    }

    void Str(const char* name, std::string& target) const {
        if (const json* v = Find(name)) {
            if (v->is_string())
                target = v->get<std::string>();
            else
                WrongType(name, "a string");
        }
    }
    // Goes through the double overload so the checks live in one place. When the field is absent
    // or refused, the float makes a round trip through double, which is exact, and keeps its
    // value.
    void Num(const char* name, float& target, double lo, double hi) const {
        double d = target;
        Num(name, d, lo, hi);
        target = static_cast<float>(d);
    }
    void Num(const char* name, double& target, double lo, double hi) const {
        if (const json* v = Find(name)) {
            if (!v->is_number()) return WrongType(name, "a number");
            const double d = v->get<double>();
            // Both limits are allowed values. A number outside is refused, not clamped: fillRate
            // 1.5 leaves the earlier rate in place instead of becoming 1.
            if (d < lo || d > hi) {
                engine::Log::Error("{}: field '{}' is {} but must lie in [{}, {}]; keeping {}", _source,
                                   Join(name), d, lo, hi, target);
                return;
            }
            target = d;
        }
    }
    void Int(const char* name, int& target, int lo, int hi) const {
        if (const json* v = Find(name)) {
            // A number written with a fraction is refused even when it is whole, so 3.0 is not
            // accepted for 3.
            if (!v->is_number_integer()) return WrongType(name, "an integer");
            // Read as 64 bits so the range test sees the number before it is narrowed; 5000000000
            // would otherwise wrap and might land inside the limits.
            const auto n = v->get<int64_t>();
            if (n < lo || n > hi) {
                engine::Log::Error("{}: field '{}' is {} but must lie in [{}, {}]; keeping {}", _source,
                                   Join(name), n, lo, hi, target);
                return;
            }
            target = static_cast<int>(n);
        }
    }
    /// A file of the data folder: a relative path may not climb out of it; an absolute path is
    /// taken as the player's deliberate choice, and the file used is logged.
    void FilePath(const char* name, std::string& target, bool urlAllowed = false) const {
        // Starting from the current target makes an absent field, one of the wrong type and an
        // unchanged one look alike, and all three return before the path checks and their log
        // lines.
        std::string value = target;
        Str(name, value);
        if (value == target) return;
        // The remote source may also be a URL, or empty for no server values.
        if (urlAllowed && (value.empty() || value.starts_with("http://") || value.starts_with("https://"))) {
            target = value;
            return;
        }
        const std::filesystem::path path(value);
        if (path.is_absolute()) {
            engine::Log::Info("{}: field '{}' names {} outside the data folder; that file is used", _source,
                              Join(name), path.lexically_normal().string());
            target = value;
            return;
        }
        // Normalising first exposes a climb hidden in the middle: "logs/../../x" becomes "../x"
        // and is refused, while "logs/../events.jsonl" becomes "events.jsonl" and is stored in
        // that form. The file name is checked on the path as written, so "logs/" is refused as a
        // folder. The empty tests come first because an empty path has no first part to look at.
        const std::filesystem::path normal = path.lexically_normal();
        if (value.empty() || normal.empty() || *normal.begin() == ".." || !path.has_filename()) {
            engine::Log::Error(
                "{}: field '{}' is '{}', which is not a file inside the data folder; keeping '{}'", _source,
                Join(name), value, target);
            return;
        }
        target = normal.string();
    }
    void Bool(const char* name, bool& target) const {
        if (const json* v = Find(name)) {
            if (v->is_boolean())
                target = v->get<bool>();
            else
                WrongType(name, "true or false");
        }
    }
    // Merges into the map: a key in the document replaces or adds one entry and the others stay. A
    // later file can therefore change a token but not remove one. A bad value is skipped by itself
    // and logged under its full path, such as attribution.tokens.level_up.
    void StrMap(const char* name, std::map<std::string, std::string>& target) const {
        Reader child = Child(name);
        for (auto& [key, value] : child._object.items()) {
            if (value.is_string())
                target[key] = value.get<std::string>();
            else
                child.WrongType(key.c_str(), "a string");
        }
    }
    // Each field is optional, so a section holding only fillRate leaves the delay, revenue, show
    // time and network as they were.
    void Format(const char* name, AdFormatSettings& f) const {
        Reader r = Child(name);
        r.Num("loadDelaySeconds", f.LoadDelaySeconds, 0.0, 3600.0);
        r.Num("fillRate", f.FillRate, 0.0, 1.0);
        r.Num("revenue", f.Revenue, 0.0, 1000.0);
        r.Num("showSeconds", f.ShowSeconds, 0.0, 3600.0);
        r.Str("network", f.Network);
    }
    // The pointer leads into the document and is null when the field is absent; a field that holds
    // JSON null is found and then fails the type check.
    const json* Find(const char* name) const {
        auto it = _object.find(name);
        return it == _object.end() ? nullptr : &*it;
    }
    const json& Object() const { return _object; }

private:
    // The root has an empty path, so its fields appear bare, as in appId, and nested ones as
    // attribution.tokens.
    std::string Join(const std::string& name) const { return _path.empty() ? name : _path + "." + name; }
    // Only logs; leaving the target alone is up to the caller. The value that stays may come from
    // a file applied earlier.
    void WrongType(const char* name, const char* expected) const {
        engine::Log::Error("{}: field '{}' must be {}; keeping the default", _source, Join(name), expected);
    }

    const json& _object;
    std::string _source;
    std::string _path;
};

// The required flag affects only how an absent file is logged, as an error or as information; both
// cases return nothing. A file that exists but cannot be used is an error either way.
std::optional<json> ReadDocument(const std::filesystem::path& path, bool required) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        if (required)
            engine::Log::Error("Service settings {} not found; using built-in defaults", path.string());
        else
            engine::Log::Info("No service settings at {}; using the shipped defaults", path.string());
        return std::nullopt;
    }
    std::string why;
    const auto text = engine::Assets::ReadText(path, &why);
    if (!text) {
        engine::Log::Error("Service settings {} cannot be read ({}); using the shipped defaults",
                           path.string(), why);
        return std::nullopt;
    }
    // Exceptions are turned off, so broken text gives a discarded value that must be tested before
    // use.
    json document = json::parse(*text, nullptr, false);
    if (document.is_discarded()) {
        engine::Log::Error("Service settings {} is not valid JSON; using the shipped defaults",
                           path.string());
        return std::nullopt;
    }
    // Without this test an array or a bare number would look like a document with no fields and be
    // ignored without a word.
    if (!document.is_object()) {
        engine::Log::Error("Service settings {} must hold a JSON object; using the shipped defaults",
                           path.string());
        return std::nullopt;
    }
    return document;
}

}  // namespace

// Nothing is reset first, so calls stack up in the order made. The source text serves only to name
// the file in log lines.
void ServiceSettings::Apply(const nlohmann::json& document, const std::string& source) {
    Reader root(document, source, "");
    root.Str("appId", AppId);
    root.FilePath("deviceFile", DeviceFile);
    root.Num("reviewDelaySeconds", ReviewDelaySeconds, 0.0, 3600.0);
    root.Str("reviewFails", ReviewFails);
    root.Bool("notificationPermissionDenied", NotificationPermissionDenied);

    Reader m = root.Child("mediation");
    m.Num("initDelaySeconds", Mediation.InitDelaySeconds, 0.0, 3600.0);
    m.Str("bannerAdUnitId", Mediation.BannerAdUnitId);
    m.Str("interstitialAdUnitId", Mediation.InterstitialAdUnitId);
    m.Str("rewardedAdUnitId", Mediation.RewardedAdUnitId);
    m.Int("typeAds", Mediation.TypeAds, 0, 31);
    m.Bool("showBannerOnLoad", Mediation.ShowBannerOnLoad);
    m.Bool("useIntersBackFill", Mediation.UseIntersBackFill);
    m.Bool("useRewardBackFill", Mediation.UseRewardBackFill);
    m.Bool("showMRecWhenIntersFailed", Mediation.ShowMRecWhenIntersFailed);
    m.Num("fakeInterstitialCloseDelaySeconds", Mediation.FakeInterstitialCloseDelaySeconds, 0.0, 600.0);
    m.Format("interstitial", Mediation.Interstitial);
    m.Format("rewarded", Mediation.Rewarded);
    m.Format("banner", Mediation.Banner);
    m.Format("mrec", Mediation.MRec);

    Reader b = root.Child("backfill");
    b.Num("initDelaySeconds", Backfill.InitDelaySeconds, 0.0, 3600.0);
    b.Str("testDeviceId", Backfill.TestDeviceId);
    b.Str("rewardedAdUnitId", Backfill.RewardedAdUnitId);
    b.Format("interstitial", Backfill.Interstitial);
    b.Format("interstitialImage", Backfill.InterstitialImage);
    b.Format("rewarded", Backfill.Rewarded);
    b.Format("appOpen", Backfill.AppOpen);
    b.Format("banner", Backfill.Banner);
    b.Format("native", Backfill.Native);

    Reader c = root.Child("consent");
    c.Bool("formRequired", Consent.FormRequired);
    c.Num("delaySeconds", Consent.DelaySeconds, 0.0, 3600.0);

    Reader a = root.Child("analytics");
    a.FilePath("eventsFile", Analytics.EventsFile);
    a.Int("checksUntilReady", Analytics.ChecksUntilReady, 0, 1000000);
    a.Num("checkDelaySeconds", Analytics.CheckDelaySeconds, 0.0, 3600.0);

    Reader r = root.Child("remoteConfig");
    // The last argument allows a URL or an empty value here; the other file fields must name a
    // file.
    r.FilePath("source", RemoteConfig.Source, true);
    // The lower limit is above zero, so a timeout of 0 is refused and the current one stays.
    r.Num("timeoutSeconds", RemoteConfig.TimeoutSeconds, 0.05, 600.0);

    Reader t = root.Child("attribution");
    t.Str("appToken", Attribution.AppToken);
    t.Str("environment", Attribution.Environment);
    t.FilePath("eventsFile", Attribution.EventsFile);
    t.Str("trackerName", Attribution.TrackerName);
    t.Str("network", Attribution.Network);
    t.Str("deferredDeeplink", Attribution.DeferredDeeplink);
    t.Str("advertisingId", Attribution.AdvertisingId);
    t.Num("answerDelaySeconds", Attribution.AnswerDelaySeconds, 0.0, 3600.0);
    t.StrMap("tokens", Attribution.Tokens);

    // The array is replaced as a whole, unlike the tokens map, so a later file has to repeat the
    // variables it wants to keep. The entries themselves are not checked here.
    if (const nlohmann::json* vars = root.Find("remoteVariables")) {
        if (vars->is_array())
            RemoteVariables = *vars;
        else
            engine::Log::Error("{}: field 'remoteVariables' must be an array; keeping the default", source);
    }
}

// An empty path skips that layer. If the shipped file sets a fillRate of 0.8 and the data file
// 0.5, the result is 0.5; if the data file says 1.5, it is refused and 0.8 stays. With neither
// file usable the built-in values are returned, so callers get a complete object.
ServiceSettings ServiceSettings::Load(const std::filesystem::path& shipped,
                                      const std::filesystem::path& dataFile) {
    ServiceSettings settings;
    if (!shipped.empty()) {
        if (auto document = ReadDocument(shipped, true)) settings.Apply(*document, shipped.string());
    }
    if (!dataFile.empty()) {
        if (auto document = ReadDocument(dataFile, false)) settings.Apply(*document, dataFile.string());
    }
    return settings;
}

}  // namespace platform
