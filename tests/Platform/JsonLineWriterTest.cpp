// The local services write their lines without allocating; the text must be the very text
// the general way (nlohmann::json's dump) writes, whatever the names and values hold.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/WallClock.h"
#include "Platform/Analytics/LocalAnalytics.h"
#include "Platform/Settings/JsonLineWriter.h"
#include "Platform/Settings/ServiceHub.h"
#include "Support/TempDir.h"

namespace {

// Binary mode keeps the bytes as they were written; text mode on Windows would hide a carriage
// return before a newline. A file that cannot be opened gives an empty string.
std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(JsonLineWriter, WritesWhatDumpWritesForEveryKindOfValue) {
    // The explicit length of 5 keeps the zero byte inside its string; built from the bare literal,
    // it would end after three characters.
    const std::vector<std::string> strings = {"",
                                              "plain",
                                              "a \"quoted\" \\ back",
                                              "tab\tnew\nline\rform\fbell\b",
                                              std::string("nul\0x", 5),
                                              "\x01\x1f\x7f",
                                              "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x94",
                                              "GREEN_LIGHT_RED_LIGHT and more than sixteen"};
    // JSON has no NaN or infinity and dump writes null for both, so the writer has to do the same.
    // Whole doubles keep their fraction, as in 1.0, and negative zero keeps its sign.
    const std::vector<double> numbers = {0.0,
                                         -0.0,
                                         1.0,
                                         -3.0,
                                         0.25,
                                         0.1,
                                         1e-7,
                                         123456789.0,
                                         1e20,
                                         1e300,
                                         2.5e-5,
                                         1.0 / 3,
                                         42.5,
                                         -1e-300,
                                         std::numeric_limits<double>::quiet_NaN(),
                                         std::numeric_limits<double>::infinity()};
    // One writer serves all 128 combinations of 8 strings and 16 numbers, so Begin must clear
    // whatever the previous line left behind.
    platform::JsonLineWriter line;
    for (const std::string& s : strings) {
        for (double n : numbers) {
            SCOPED_TRACE(s + " / " + std::to_string(n));
            line.Begin();
            line.Key("a");
            line.String(s);
            line.Key("b");
            line.BeginObject();
            line.Key("n");
            line.Number(n);
            line.Key("z" + s);  // after "n" in the sorted order the writer is given
            // Too large for 32 bits, so a narrowing on the way to the text would show.
            line.Integer(-1234567890123);
            line.EndObject();
            line.Key("c");
            line.BeginObject();
            line.EndObject();
            const std::string written(line.End());
            ASSERT_FALSE(line.Failed());
            // nlohmann::json keeps object keys sorted by default, so the calls above must give
            // theirs in that same order for the texts to match.
            nlohmann::json expected = {{"a", s}, {"b", {{"n", n}}}, {"c", nlohmann::json::object()}};
            expected["b"]["z" + s] = -1234567890123;
            // End supplies the closing newline; dump does not, so it is added here.
            EXPECT_EQ(written, expected.dump() + "\n");
        }
    }
    // Not UTF-8: the line is refused, for the caller to write the general way.
    for (const char* bad : {"\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xff", "ok\xe2\x82"}) {
        // The cases break UTF-8 in different ways: a sequence cut short, alone or after good text,
        // an overlong form, a surrogate half and a byte that UTF-8 never uses.
        line.Begin();
        line.Key("a");
        line.String(bad);
        line.End();
        EXPECT_TRUE(line.Failed()) << bad;
    }
}

TEST(JsonLineWriter, AnalyticsEventsAreWrittenAsTheGeneralWayWritesThem) {
    engine::Runtime rt;
    testsupport::TempDir dir;
    platform::AnalyticsSettings s;
    platform::LocalAnalytics analytics(s, dir.Path());
    rt.StepSeconds(0.5f);
    // Names out of order, a name given twice (the last one counts), long names and values.
    const std::vector<platform::Parameter> parameters = {
        {"play_mode", "GREEN_LIGHT_RED_LIGHT"},    {"level", "3"}, {"value", 0.000125},
        {"virtualCurrencyName", "coins \"gold\""}, {"level", "4"}, {"ad_source_name", "caf\xc3\xa9"}};
    analytics.LogEvent("ad_impression_admob", parameters);
    nlohmann::json params = nlohmann::json::object();
    // Each value keeps its own type, text or number. Assigning by name lets a repeated name
    // overwrite the earlier one, so level ends as "4" and six parameters become five keys.
    for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.Name] = v; }, p.Value);
    // No frame is stepped between the call and this reading of the clock, so both see the same
    // time.
    const nlohmann::json expected = {{"type", "event"},
                                     {"name", "ad_impression_admob"},
                                     {"parameters", params},
                                     {"time", engine::Time::UnscaledTime()}};
    // Compares the whole file, so an extra line or a missing newline fails too.
    EXPECT_EQ(ReadWhole(analytics.FilePath()), expected.dump() + "\n");
}

TEST(JsonLineWriter, DeviceRecordsOfFewFieldsAreWrittenAsRecordWritesThem) {
    engine::Runtime rt;
    testsupport::TempDir dir;
    // Holds the wall clock at one value, so a stamp taken from it cannot differ between the two
    // calls of a pair.
    engine::WallClock::SetSimulated(engine::WallClock::Now());
    platform::ServiceHub::SetDataDir(dir.Path(), "device.jsonl");
    rt.StepSeconds(0.25f);
    platform::ServiceHub::Record("haptic",
                                 {{"preset", "LightImpact"}, {"strength", 0.35}, {"seconds", 0.02}});
    // Must directly follow its Record twin with the same fields, because the check at the end
    // compares neighbouring lines.
    platform::ServiceHub::RecordFields("haptic",
                                       {{"preset", "LightImpact"}, {"strength", 0.35}, {"seconds", 0.02}});
    // A field named like the record's own keys is overwritten by them, as Record does.
    platform::ServiceHub::Record("toast", {{"text", "caf\xc3\xa9 \"ok\""}, {"kind", "ignored"}});
    platform::ServiceHub::RecordFields("toast", {{"text", "caf\xc3\xa9 \"ok\""}, {"kind", "ignored"}});
    // Whole numbers stay whole (no ".0"), however large.
    const int64_t fireTime = 1798765432109;
    platform::ServiceHub::Record("notification_scheduled",
                                 {{"id", 3}, {"fire_time", fireTime}, {"title", "Eggs!"}});
    // The id is given as int64_t so that the field holds an integer, matching the plain 3 that
    // goes to Record.
    platform::ServiceHub::RecordFields("notification_scheduled",
                                       {{"id", int64_t{3}}, {"fire_time", fireTime}, {"title", "Eggs!"}});
    // Done before the first assertion: a failed ASSERT leaves the test at once and would carry the
    // simulated clock into later tests.
    engine::WallClock::ResetToSystem();
    std::istringstream lines(ReadWhole(platform::ServiceHub::DeviceFilePath()));
    std::vector<std::string> read;
    for (std::string line; std::getline(lines, line);) read.push_back(line);
    // Must be an ASSERT, since the indexes below reach 5 and would run past the end of a shorter
    // list.
    ASSERT_EQ(read.size(), 6u);
    EXPECT_EQ(read[1], read[0]);
    EXPECT_EQ(read[3], read[2]);
    EXPECT_EQ(read[5], read[4]);
}

}  // namespace
