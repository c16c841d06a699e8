// Analytics and attribution records: what the game reports must reach the JSON-lines files
// intact, and an unwritable file must cost one log line, not a crash or a flood.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Platform/Analytics/LocalAnalytics.h"
#include "Platform/Attribution/LocalAttribution.h"
#include "Platform/Settings/JsonLinesFile.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(LocalAnalyticsRecord, EventsAndUserPropertiesLandWithNameParametersAndTime) {
    engine::Runtime rt;
    testsupport::TempDir dir;
    platform::AnalyticsSettings s;
    s.EventsFile = "nested/events.jsonl";  // the folder is made on first write
    // The relative file name in the settings is resolved against this folder.
    platform::LocalAnalytics analytics(s, dir.Path());

    rt.StepSeconds(1.0f);
    analytics.LogEvent("level_end", {{"level", 3.0}, {"result", "win"}, {platform::kParameterValue, 0.25}});
    rt.StepSeconds(2.0f);
    analytics.SetUserProperty("skin", "golden");
    analytics.LogEvent("app_open", {});

    ASSERT_EQ(analytics.FilePath(), dir / "nested/events.jsonl");
    auto lines = platform::JsonLinesFile::ReadAll(analytics.FilePath());
    ASSERT_EQ(lines.size(), 3u);

    EXPECT_EQ(lines[0]["type"], "event");
    EXPECT_EQ(lines[0]["name"], "level_end");
    EXPECT_DOUBLE_EQ(lines[0]["parameters"]["level"].get<double>(), 3.0);
    EXPECT_EQ(lines[0]["parameters"]["result"], "win");
    EXPECT_DOUBLE_EQ(lines[0]["parameters"]["value"].get<double>(), 0.25);
    // Time comes from the stepped runtime, so the stamp is known in advance; the slack allows for
    // frames not landing exactly on the second.
    EXPECT_NEAR(lines[0]["time"].get<double>(), 1.0, 0.05);

    EXPECT_EQ(lines[1]["type"], "user_property");
    EXPECT_EQ(lines[1]["name"], "skin");
    // A user property keeps its value at the top level of the line, while an event keeps its
    // values under parameters.
    EXPECT_EQ(lines[1]["value"], "golden");
    // Time adds up over both steps: 1.0 + 2.0 = 3.0.
    EXPECT_NEAR(lines[1]["time"].get<double>(), 3.0, 0.05);

    EXPECT_EQ(lines[2]["name"], "app_open");
    // An event without parameters still writes an empty object, so a reader can look the key up
    // without testing for it.
    EXPECT_TRUE(lines[2]["parameters"].is_object());
    EXPECT_TRUE(lines[2]["parameters"].empty());
}

TEST(LocalAnalyticsRecord, UnwritableEventsFileIsLoggedOnceAndCallsReturn) {
    engine::Runtime rt;
    testsupport::TempDir dir;
    std::filesystem::create_directory(dir / "analytics.jsonl");  // a folder where the file should be
    platform::AnalyticsSettings s;
    platform::LocalAnalytics analytics(s, dir.Path());

    // Starts after the service is built, so the count covers errors from the five calls below.
    engine::LogCapture log;
    for (int i = 0; i < 4; ++i) analytics.LogEvent("tick", {{"i", static_cast<double>(i)}});
    // Goes through another method but shares the same one-time report, so the total stays at one.
    analytics.SetUserProperty("skin", "basic");

    size_t errors = 0;
    for (const auto& m : log.Messages())
        if (m.Level == engine::LogLevel::Error && m.Text.find("analytics.jsonl") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1u);
    // The folder in the way is left alone, not removed to make room for the file.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "analytics.jsonl"));
}

TEST(LocalAttributionRecord, StartTokensAndAdRevenueLandWithTheirFields) {
    engine::Runtime rt;
    testsupport::TempDir dir;
    platform::AttributionSettings s;
    platform::LocalAttribution attribution(s, dir.Path());

    // Start writes a line of its own, which is why two tracking calls give three lines.
    attribution.Start({.AppToken = "app123", .Environment = "sandbox"});
    rt.StepSeconds(0.5f);
    attribution.TrackEvent("abc123");
    platform::AdRevenue revenue;
    revenue.Source = "applovin_max_sdk";
    revenue.Amount = 0.012;
    revenue.Currency = "USD";
    revenue.Network = "LocalNetwork";
    revenue.AdUnit = "1a2b";
    revenue.Placement = "Back_home";
    attribution.TrackAdRevenue(revenue);

    // The default settings put the records in this file under the given folder.
    auto lines = platform::JsonLinesFile::ReadAll(dir / "attribution.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["type"], "start");
    EXPECT_EQ(lines[0]["parameters"]["app_token"], "app123");
    EXPECT_EQ(lines[0]["parameters"]["environment"], "sandbox");

    EXPECT_EQ(lines[1]["type"], "event");
    EXPECT_EQ(lines[1]["name"], "abc123");
    EXPECT_NEAR(lines[1]["time"].get<double>(), 0.5, 0.05);

    const auto& r = lines[2];
    EXPECT_EQ(r["type"], "ad_revenue");
    // The revenue's source becomes the record's name; the remaining fields go under parameters.
    EXPECT_EQ(r["name"], "applovin_max_sdk");
    // The amount is stored as a number, not as text, so it can be summed without parsing.
    EXPECT_DOUBLE_EQ(r["parameters"]["amount"].get<double>(), 0.012);
    EXPECT_EQ(r["parameters"]["currency"], "USD");
    EXPECT_EQ(r["parameters"]["network"], "LocalNetwork");
    EXPECT_EQ(r["parameters"]["ad_unit"], "1a2b");
    EXPECT_EQ(r["parameters"]["placement"], "Back_home");
}

}  // namespace

namespace {

// The file stays open between lines: each line must still be readable the moment it is
// appended, a file or folder deleted under the game must be started again, and a file
// that could not be written must take lines again once it can.
TEST(JsonLinesFileRecord, LinesLandAtOnceAndSurviveTheFileGoingAndComingBack) {
    // Declared before the file and so destroyed after it, once the file object has let go of its
    // handle.
    testsupport::TempDir dir;
    const std::filesystem::path path = dir / "logs" / "events.jsonl";
    platform::JsonLinesFile file(path);
    // Reads the path afresh on each call. A line without n gives an empty string, so a stray line
    // breaks the comparison instead of being skipped.
    auto names = [&path] {
        std::vector<std::string> seen;
        for (const auto& line : platform::JsonLinesFile::ReadAll(path)) seen.push_back(line.value("n", ""));
        return seen;
    };

    ASSERT_TRUE(file.Append({{"n", "a"}}));
    ASSERT_TRUE(file.Append({{"n", "b"}}));
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b"})) << "readable without closing";

    // On POSIX systems a write through the old handle would still succeed and land in a file that
    // no longer has a name, so Append has to notice that the path is gone.
    std::filesystem::remove(path);
    ASSERT_TRUE(file.Append({{"n", "c"}}));
    // Earlier lines are not written again: a and b went with the deleted file.
    EXPECT_EQ(names(), (std::vector<std::string>{"c"})) << "a deleted file is started again";

    std::filesystem::remove_all(dir / "logs");
    ASSERT_TRUE(file.Append({{"n", "d"}}));
    EXPECT_EQ(names(), (std::vector<std::string>{"d"})) << "and so is its folder";

    std::filesystem::remove_all(dir / "logs");
    // Makes logs again as well as the folder that blocks the file name.
    std::filesystem::create_directories(path);  // a folder where the file should be
    engine::LogCapture log;
    EXPECT_FALSE(file.Append({{"n", "lost"}}));
    EXPECT_FALSE(file.Append({{"n", "lost"}}));
    // Two failed appends give one error, while both callers still learn of the failure from the
    // return value.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    // Removes the empty blocking folder; logs itself stays.
    std::filesystem::remove(path);
    ASSERT_TRUE(file.Append({{"n", "e"}}));
    // Lines refused in the meantime are dropped, not queued, so neither lost entry turns up here.
    EXPECT_EQ(names(), (std::vector<std::string>{"e"})) << "writable again, it takes lines again";
}

}  // namespace
