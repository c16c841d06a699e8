/*
 * Covers the typed key and value store, in memory and in a file. Values are written by kind and
 * read back with a default that differs from them, so a lost entry can't pass for a stored one.
 * Other tests read with the wrong type, use awkward keys, or damage rows through SQLite directly,
 * and watch the log for what the store says about it. The store is one static object, so the
 * fixture resets it around each test.
 */
#include "Engine/Core/Log.h"
#include "Engine/Save/SaveStore.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::SaveStore;
using engine::SaveValueType;

// Starts each test on an empty memory store and ends on one, so that no keys or open file pass
// from one test to the next.
class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override { SaveStore::OpenInMemory(); }
    void TearDown() override { SaveStore::OpenInMemory(); }
};

// The count of 15 takes in 14 bytes of text and the literal's own closing zero. Another zero and
// "tail" follow, which makes 20 bytes with two zeros inside. Code that treated the value as a C
// string would give back only the first 14.
const std::string kOddText = std::string("caf\xc3\xa9 \"q\" 'x'\n", 15) + std::string(1, '\0') + "tail";

// Writes the edges of each type, where a detour through a narrower type or through decimal text
// would lose something. ASSERT leaves only this helper, not the test that called it.
void WriteEveryKind() {
    ASSERT_TRUE(SaveStore::SetInt("int_min", INT32_MIN));
    ASSERT_TRUE(SaveStore::SetInt("int_max", INT32_MAX));
    ASSERT_TRUE(SaveStore::SetFloat("float", 0.1f));
    // SQLite stores a NaN bound as a real number as NULL, so this value can't be taken for granted
    // like other floats.
    ASSERT_TRUE(SaveStore::SetFloat("float_nan", std::numeric_limits<float>::quiet_NaN()));
    ASSERT_TRUE(SaveStore::SetFloat("float_inf", -std::numeric_limits<float>::infinity()));
    ASSERT_TRUE(SaveStore::SetDouble("double", 1.0 / 3.0));
    // The smallest positive double, which is lost if anything on the way rounds tiny values to
    // zero.
    ASSERT_TRUE(SaveStore::SetDouble("double_tiny", std::numeric_limits<double>::denorm_min()));
    ASSERT_TRUE(SaveStore::SetLong("long_max", INT64_MAX));
    ASSERT_TRUE(SaveStore::SetLong("long_min", INT64_MIN));
    ASSERT_TRUE(SaveStore::SetBool("bool_true", true));
    ASSERT_TRUE(SaveStore::SetBool("bool_false", false));
    ASSERT_TRUE(SaveStore::SetString("string", kOddText));
    ASSERT_TRUE(SaveStore::SetString("string_empty", ""));
    ASSERT_TRUE(SaveStore::SetRecord("CustomData_CurrencyData", {{"_coin", 250}, {"list", {1, 2, 3}}, {"name", "é"}}));
}

// Reads back what WriteEveryKind stored. Floats are compared exactly, since a save must not change
// a single bit of them.
void ExpectEveryKind() {
    EXPECT_EQ(SaveStore::GetInt("int_min", 7), INT32_MIN);
    EXPECT_EQ(SaveStore::GetInt("int_max", 7), INT32_MAX);
    EXPECT_EQ(SaveStore::GetFloat("float", 7.0f), 0.1f);
    // NaN is not equal even to itself, so it needs isnan instead of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(SaveStore::GetFloat("float_nan", 7.0f)));
    EXPECT_EQ(SaveStore::GetFloat("float_inf", 7.0f), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(SaveStore::GetDouble("double", 7.0), 1.0 / 3.0);
    EXPECT_EQ(SaveStore::GetDouble("double_tiny", 7.0), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(SaveStore::GetLong("long_max", 7), INT64_MAX);
    EXPECT_EQ(SaveStore::GetLong("long_min", 7), INT64_MIN);
    EXPECT_TRUE(SaveStore::GetBool("bool_true", false));
    // Each bool is read with the opposite default, so both checks fail if the entry is missing.
    EXPECT_FALSE(SaveStore::GetBool("bool_false", true));
    EXPECT_EQ(SaveStore::GetString("string", "default"), kOddText);
    // An empty string is a stored value and must not be mistaken for a missing key.
    EXPECT_EQ(SaveStore::GetString("string_empty", "default"), "");
    auto record = SaveStore::GetRecord("CustomData_CurrencyData");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ((*record)["_coin"], 250);
    EXPECT_EQ((*record)["list"], nlohmann::json({1, 2, 3}));
    EXPECT_EQ((*record)["name"], "é");
    // The text is parsed before comparing, so the test doesn't depend on its spacing or key order.
    EXPECT_EQ(nlohmann::json::parse(*SaveStore::GetRecordText("CustomData_CurrencyData")), *record);
}

// Goes from memory to a new file, closes it and opens it again. The second ExpectEveryKind is the
// one that proves the file, as Close has dropped the store back to memory in between.
TEST_F(SaveStoreTest, EveryKindRoundTripsInMemoryAndThroughTheFile) {
    WriteEveryKind();
    ExpectEveryKind();

    testsupport::TempDir dir;
    // Neither folder exists yet, so Open has to create both.
    const auto path = dir / "nested/folders/save.db";
    ASSERT_TRUE(SaveStore::Open(path));
    EXPECT_EQ(SaveStore::Path(), path);
    EXPECT_TRUE(SaveStore::Keys().empty()) << "a new file starts empty, not with the memory store's keys";
    WriteEveryKind();
    SaveStore::Close();
    EXPECT_TRUE(SaveStore::Path().empty());
    EXPECT_FALSE(SaveStore::HasKey("int_max"));
    EXPECT_TRUE(SaveStore::SetInt("after_close", 1)) << "a closed store goes on in memory";
    EXPECT_EQ(SaveStore::GetInt("after_close"), 1);

    LogCapture log;
    ASSERT_TRUE(SaveStore::Open(path));
    ExpectEveryKind();
    EXPECT_FALSE(SaveStore::HasKey("after_close")) << "and never in the file";
    // Each value was read with its own type, so even a warning would be wrong here.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
}

// A missing key is normal, for example on a first start, so it must not fill the log. Records and
// types have no default and give an empty optional.
TEST_F(SaveStoreTest, MissingKeysGiveTheDefaultQuietly) {
    LogCapture log;
    EXPECT_EQ(SaveStore::GetInt("none", 5), 5);
    EXPECT_EQ(SaveStore::GetFloat("none", 1.5f), 1.5f);
    EXPECT_EQ(SaveStore::GetDouble("none", 2.5), 2.5);
    EXPECT_EQ(SaveStore::GetLong("none", -9), -9);
    EXPECT_TRUE(SaveStore::GetBool("none", true));
    EXPECT_EQ(SaveStore::GetString("none", "d"), "d");
    EXPECT_FALSE(SaveStore::GetRecord("none").has_value());
    EXPECT_FALSE(SaveStore::GetRecordText("none").has_value());
    EXPECT_FALSE(SaveStore::TypeOf("none").has_value());
    EXPECT_TRUE(log.Messages().empty());
}

// Types are strict even where the value would fit: an Int 3 is not read as a Long, and the String
// "{}" is not read as a Record although it is valid JSON.
TEST_F(SaveStoreTest, ReadingAnotherTypeGivesTheDefaultAndWarnsWithKeyAndBothTypes) {
    struct Case {
        const char* Name;
        std::function<void()> Write;
        std::function<bool()> ReadGivesDefault;
        const char* Stored;
        const char* Read;
    };
    const Case cases[] = {
        {"Int as Long", [] { SaveStore::SetInt("k", 3); }, [] { return SaveStore::GetLong("k", -1) == -1; }, "Int",
         "Long"},
        {"Long as Int", [] { SaveStore::SetLong("k", 3); }, [] { return SaveStore::GetInt("k", -1) == -1; }, "Long",
         "Int"},
        {"Bool as Int", [] { SaveStore::SetBool("k", true); }, [] { return SaveStore::GetInt("k", -1) == -1; },
         "Bool", "Int"},
        {"Float as Double", [] { SaveStore::SetFloat("k", 1.f); },
         [] { return SaveStore::GetDouble("k", -1.0) == -1.0; }, "Float", "Double"},
        {"Int as String", [] { SaveStore::SetInt("k", 3); }, [] { return SaveStore::GetString("k", "d") == "d"; },
         "Int", "String"},
        {"String as Record", [] { SaveStore::SetString("k", "{}"); },
         [] { return !SaveStore::GetRecord("k").has_value(); }, "String", "Record"},
        {"Record as String", [] { SaveStore::SetRecord("k", {{"a", 1}}); },
         [] { return SaveStore::GetString("k", "d") == "d"; }, "Record", "String"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // All cases share the key k, so the entry of the case before is removed first.
        SaveStore::DeleteAll();
        c.Write();
        // Starts after the write, so the single message counted below must come from the read.
        LogCapture log;
        EXPECT_TRUE(c.ReadGivesDefault());
        ASSERT_EQ(log.Messages().size(), 1u);
        const auto& message = log.Messages()[0];
        EXPECT_EQ(message.Level, LogLevel::Warning);
        EXPECT_NE(message.Text.find("'k'"), std::string::npos) << message.Text;
        EXPECT_NE(message.Text.find(c.Stored), std::string::npos) << message.Text;
        EXPECT_NE(message.Text.find(c.Read), std::string::npos) << message.Text;
    }
}

// Writing b again with another type replaces its entry, so b is listed once. Keys come back
// sorted, a before b, although b was written first.
TEST_F(SaveStoreTest, OverwritingChangesValueAndTypeAndKeysAreListedInOrder) {
    SaveStore::SetInt("b", 1);
    SaveStore::SetInt("a", 2);
    SaveStore::SetString("b", "now text");
    EXPECT_EQ(SaveStore::TypeOf("b"), SaveValueType::String);
    EXPECT_EQ(SaveStore::GetString("b"), "now text");
    EXPECT_EQ(SaveStore::Keys(), (std::vector<std::string>{"a", "b"}));

    EXPECT_TRUE(SaveStore::DeleteKey("a"));
    EXPECT_FALSE(SaveStore::HasKey("a"));
    EXPECT_TRUE(SaveStore::HasKey("b"));
    EXPECT_TRUE(SaveStore::DeleteAll());
    EXPECT_TRUE(SaveStore::Keys().empty());
}

// Pasted into a statement, the quote in this key would end the string and the rest would drop the
// table. The empty key is valid too and sorts before the others.
TEST_F(SaveStoreTest, KeysAreDataNeverSql) {
    const std::string hostile = "x'); DROP TABLE entries; --";
    ASSERT_TRUE(SaveStore::SetInt(hostile, 42));
    ASSERT_TRUE(SaveStore::SetInt("", 7));
    EXPECT_EQ(SaveStore::GetInt(hostile), 42);
    EXPECT_EQ(SaveStore::GetInt(""), 7);
    EXPECT_TRUE(SaveStore::SetInt("after", 1)) << "the table must still exist";
    EXPECT_EQ(SaveStore::Keys(), (std::vector<std::string>{"", "after", hostile}));
}

// The bytes ff and fe can't occur in UTF-8, so the JSON library refuses to turn the record into
// text. The earlier record under the same key must still be there afterwards.
TEST_F(SaveStoreTest, RecordThatCannotBeJsonIsRefusedAndNothingIsStored) {
    SaveStore::SetRecord("r", {{"ok", true}});
    LogCapture log;
    EXPECT_FALSE(SaveStore::SetRecord("r", {{"name", std::string("\xff\xfe")}}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'r'"));
    EXPECT_EQ(SaveStore::GetRecord("r"), nlohmann::json({{"ok", true}}));
}

// Damage to single entries doesn't condemn the file: it still opens, and each bad entry fails only
// when it is read.
TEST_F(SaveStoreTest, EntriesDamagedByAnotherWriterGiveTheDefault) {
    testsupport::TempDir dir;
    const auto path = dir / "save.db";
    ASSERT_TRUE(SaveStore::Open(path));
    SaveStore::SetInt("coins", 5);
    SaveStore::SetRecord("record", {{"a", 1}});
    // The store lets go of the file before a second connection changes it.
    SaveStore::Close();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Leaves text where a number belongs, a record that is not JSON, and 99999999999, which is far
    // above the largest 32-bit value of 2147483647 and must not be cut down to fit.
    ASSERT_EQ(sqlite3_exec(db,
                           "UPDATE entries SET value = 'lots' WHERE key = 'coins';"
                           "UPDATE entries SET value = '{not json' WHERE key = 'record';"
                           "INSERT INTO entries VALUES('big', 0, 99999999999);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    ASSERT_TRUE(SaveStore::Open(path));
    LogCapture log;
    EXPECT_EQ(SaveStore::GetInt("coins", -1), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'coins'"));
    EXPECT_EQ(SaveStore::GetInt("big", -1), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'big'"));
    EXPECT_FALSE(SaveStore::GetRecord("record").has_value());
    // Broken JSON is logged as an error, while the unusable numbers above are warnings.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'record'"));
    // A damaged entry is not stuck: writing the key again replaces it.
    EXPECT_TRUE(SaveStore::SetInt("coins", 6));
    EXPECT_EQ(SaveStore::GetInt("coins", -1), 6);
}

}  // namespace
