// Service settings from disk: a missing, malformed or mistyped file is logged with what was
// wrong and the shipped (or built-in) defaults stay in force.
#include "Engine/Core/Log.h"
#include "Platform/Settings/ServiceSettings.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

// Replaces what the file held, so a loop can reuse one name. The temporary stream closes at the
// end of the statement, so the text is written out before Load opens the file.
void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

// These values differ from the built-in ones, such as a.jsonl against analytics.jsonl and 3
// seconds against 5, so a match proves the shipped file was read.
const char* kShipped = R"({"appId": "com.test", "deviceFile": "d.jsonl",
  "analytics": {"eventsFile": "a.jsonl", "checksUntilReady": 2},
  "remoteConfig": {"timeoutSeconds": 3.0},
  "attribution": {"tokens": {"adjShow": "tok1"}}})";

// Checks shipped fields at the top level and inside nested groups, so damage done by one bad
// override shows up elsewhere too. A missing token makes at() throw, which also fails the test.
void ExpectShipped(const platform::ServiceSettings& s) {
    EXPECT_EQ(s.AppId, "com.test");
    EXPECT_EQ(s.Analytics.EventsFile, "a.jsonl");
    EXPECT_EQ(s.Analytics.ChecksUntilReady, 2);
    EXPECT_FLOAT_EQ(s.RemoteConfig.TimeoutSeconds, 3.0f);
    EXPECT_EQ(s.Attribution.Tokens.at("adjShow"), "tok1");
}

TEST(ServiceSettingsLoad, BadOverridesAreLoggedWithTheFieldAndShippedValuesStay) {
    // Logged is text that an error entry must contain. A nested field is named by its dotted path,
    // so a player can find it in the file.
    struct Case {
        const char* Override;
        const char* Logged;
    };
    // Beyond broken JSON and wrong types, some limits are easy to miss. A count of 1.5 is not
    // rounded, a timeout of "3" is not converted from text, a timeout of 0 is refused although it
    // is a number, and remoteVariables may not be an object.
    const Case cases[] = {
        {"{ not json", "not valid JSON"},
        {"[1, 2]", "must hold a JSON object"},
        {R"({"appId": 5})", "'appId'"},
        {R"({"analytics": 3})", "'analytics'"},
        {R"({"analytics": {"checksUntilReady": "two"}})", "'analytics.checksUntilReady'"},
        {R"({"analytics": {"checksUntilReady": 1.5}})", "'analytics.checksUntilReady'"},
        {R"({"analytics": {"eventsFile": null}})", "'analytics.eventsFile'"},
        {R"({"remoteConfig": {"timeoutSeconds": 0}})", "'remoteConfig.timeoutSeconds'"},
        {R"({"remoteConfig": {"timeoutSeconds": "3"}})", "'remoteConfig.timeoutSeconds'"},
        {R"({"attribution": {"tokens": {"adjShow": 7}}})", "'attribution.tokens.adjShow'"},
        {R"({"remoteVariables": {}})", "'remoteVariables'"},
    };
    testsupport::TempDir dir;
    Write(dir / "shipped.json", kShipped);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Override);
        Write(dir / "services.json", c.Override);
        // A fresh capture for each case keeps an earlier case's errors from satisfying this one.
        engine::LogCapture log;
        const auto s = platform::ServiceSettings::Load(dir / "shipped.json", dir / "services.json");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.Logged));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "services.json"));  // names the file
        ExpectShipped(s);
    }
}

// A folder where a settings file should be (a broken install, a player's mistake) opens as a
// stream and throws on its first read; it must be reported like any unreadable file.
TEST(ServiceSettingsLoad, AFolderInPlaceOfEitherFileIsLoggedAndTheDefaultsStay) {
    testsupport::TempDir dir;
    Write(dir / "shipped.json", kShipped);
    std::filesystem::create_directory(dir / "services.json");
    {
        engine::LogCapture log;
        const auto s = platform::ServiceSettings::Load(dir / "shipped.json", dir / "services.json");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "services.json"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "a folder"));
        ExpectShipped(s);
    }
    engine::LogCapture log;
    // Here the folder stands in for the shipped file and there is no override either, so only the
    // built-in defaults are left to compare with.
    const auto s = platform::ServiceSettings::Load(dir / "services.json", dir / "missing.json");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "a folder"));
    EXPECT_EQ(s.AppId, platform::ServiceSettings{}.AppId);
}

TEST(ServiceSettingsLoad, GoodFieldsNextToABadOneAreStillApplied) {
    testsupport::TempDir dir;
    Write(dir / "shipped.json", kShipped);
    // One bad field sits between two good ones. Zero is a valid count here, unlike the zero
    // timeout refused above, so exactly one error is expected.
    Write(dir / "services.json", R"({"appId": false, "deviceFile": "mine.jsonl", "analytics": {"checksUntilReady": 0}})");
    engine::LogCapture log;
    const auto s = platform::ServiceSettings::Load(dir / "shipped.json", dir / "services.json");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(s.AppId, "com.test");
    EXPECT_EQ(s.DeviceFile, "mine.jsonl");
    EXPECT_EQ(s.Analytics.ChecksUntilReady, 0);
    // The override's analytics group names only checksUntilReady. Groups are merged field by
    // field, so the shipped events file stays.
    EXPECT_EQ(s.Analytics.EventsFile, "a.jsonl");
}

TEST(ServiceSettingsLoad, MissingFiles) {
    testsupport::TempDir dir;
    Write(dir / "shipped.json", kShipped);
    {
        SCOPED_TRACE("no override in the data folder: quiet, shipped values");
        engine::LogCapture log;
        ExpectShipped(platform::ServiceSettings::Load(dir / "shipped.json", dir / "absent.json"));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    }
    {
        SCOPED_TRACE("no shipped file: logged by path, built-in defaults, override still applied");
        Write(dir / "services.json", R"({"deviceFile": "mine.jsonl"})");
        engine::LogCapture log;
        // The shipped file exists in this folder but is not the one passed in, so com.test must
        // not appear. The override is applied on top of the built-in values.
        const auto s = platform::ServiceSettings::Load(dir / "gone.json", dir / "services.json");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "gone.json"));
        EXPECT_EQ(s.AppId, "");
        EXPECT_EQ(s.Analytics.EventsFile, "analytics.jsonl");
        EXPECT_FLOAT_EQ(s.RemoteConfig.TimeoutSeconds, 5.0f);
        EXPECT_EQ(s.DeviceFile, "mine.jsonl");
    }
}

TEST(ServiceSettingsLoad, TheShippedAssetLoadsWithoutErrors) {
    const char* assets = std::getenv("FEATHER_ASSETS");
    // Stops the test here, since building a path from a null pointer is undefined. The variable
    // must name the folder that holds services.json.
    ASSERT_NE(assets, nullptr);
    engine::LogCapture log;
    // The empty second path means no override at all, and that must not be logged as an error.
    const auto s = platform::ServiceSettings::Load(std::filesystem::path(assets) / "services.json", {});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(s.AppId, "com.korvo.feather");
    EXPECT_TRUE(s.RemoteVariables.is_array());
}

}  // namespace

namespace {

// The service files are the data folder's: a relative path that climbs out of it is refused,
// an absolute one is the player's deliberate choice and is logged as the file used.
TEST(ServiceSettingsLoad, FilePathsStayInTheDataFolderUnlessWrittenAbsolute) {
    // An empty Logged means no error is expected, and Level is then unused. Paths are judged after
    // their dots are resolved: logs/../../x.jsonl steps into logs, back out, and then above the
    // folder, so it is refused, while logs/./a.jsonl stays inside and is stored as logs/a.jsonl.
    struct Case {
        const char* Json;
        const char* Expected;  // the events file afterwards
        engine::LogLevel Level;
        const char* Logged;
    } cases[] = {
        {R"({"analytics": {"eventsFile": "../../home/player/.bashrc"}})", "analytics.jsonl",
         engine::LogLevel::Error, "not a file inside the data folder"},
        {R"({"analytics": {"eventsFile": "logs/../../x.jsonl"}})", "analytics.jsonl", engine::LogLevel::Error,
         "not a file inside the data folder"},
        {R"({"analytics": {"eventsFile": ""}})", "analytics.jsonl", engine::LogLevel::Error,
         "not a file inside"},
        {R"({"analytics": {"eventsFile": "logs/./a.jsonl"}})", "logs/a.jsonl", engine::LogLevel::Error, ""},
        {R"({"analytics": {"eventsFile": "/var/tmp/feather-events.jsonl"}})", "/var/tmp/feather-events.jsonl",
         engine::LogLevel::Info, "/var/tmp/feather-events.jsonl outside the data folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Json);
        engine::LogCapture log;
        // Settings start fresh for each case, so a refused path shows as the built-in
        // analytics.jsonl and not as a leftover from the case before.
        platform::ServiceSettings s;
        s.Apply(nlohmann::json::parse(c.Json), "services.json");
        EXPECT_EQ(s.Analytics.EventsFile, c.Expected);
        // Tests the first character, which is the terminating zero for an empty string.
        if (*c.Logged) {
            EXPECT_TRUE(log.Contains(c.Level, c.Logged));
        } else {
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        }
    }
    // The remote source may also be a URL, or nothing.
    platform::ServiceSettings s;
    s.Apply(nlohmann::json::parse(R"({"remoteConfig": {"source": "https://config.example/values"}})"), "x");
    EXPECT_EQ(s.RemoteConfig.Source, "https://config.example/values");
    // Applied to the same object, so the empty text has to clear the URL set just above. An empty
    // events file, by contrast, is refused.
    s.Apply(nlohmann::json::parse(R"({"remoteConfig": {"source": ""}})"), "x");
    EXPECT_EQ(s.RemoteConfig.Source, "");
}

}  // namespace
