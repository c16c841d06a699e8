// Records under "CustomData_" keys: first start, round trips across versions, and what
// happens to a record the game cannot read.
#include "Engine/Core/Log.h"
#include "Engine/Save/SaveStore.h"
#include "GameAsset/Data/CurrencyData.h"
#include "GameAsset/Data/PlayerData.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace {

using engine::LogLevel;
using engine::SaveStore;

// Uses a real database file instead of the in-memory store, so that tests can close and reopen it
// or write to it behind the store's back.
class RecordTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SaveStore::Open(dir / "save.db")); }
    // Moves the store off the file before the temporary directory member is destroyed.
    void TearDown() override { SaveStore::OpenInMemory(); }

    /// Puts raw text under a record key, as a damaged or hand-edited save file would hold it.
    void PlantRecordText(const std::string& key, const std::string& text, int typeTag = 6) {
        // The store is closed while a separate connection writes the row, and opened again at the
        // end so that the next load reads what the file now holds.
        SaveStore::Close();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "save.db").c_str(), &db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        // The placeholders are numbered, not in column order: the tag is bound third but fills the
        // second column. OR REPLACE lets a test plant over a key that already has a row.
        ASSERT_EQ(
            sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO entries(key, type, value) VALUES(?1, ?3, ?2)", -1,
                               &stmt, nullptr),
            SQLITE_OK);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // The text goes in as it is, with no JSON check, which is what allows cut-off or senseless
        // records.
        sqlite3_bind_text(stmt, 2, text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(stmt, 3, typeTag);
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        ASSERT_TRUE(SaveStore::Open(dir / "save.db"));
    }

    testsupport::TempDir dir;
};

TEST_F(RecordTest, FirstStartSavesDefaultsUnderTheClassNamedKeys) {
    engine::LogCapture log;
    CurrencyData coins;
    PlayerData player;
    EXPECT_EQ(coins.Key(), "CustomData_CurrencyData");
    EXPECT_EQ(player.Key(), "CustomData_PlayerData");

    coins.TryLoadData();
    player.TryLoadData();

    EXPECT_TRUE(log.Contains("Data key CustomData_CurrencyData not found!!!"));
    // Loading alone writes the default record; nothing here calls Save().
    EXPECT_EQ(SaveStore::GetRecord("CustomData_CurrencyData"), (nlohmann::json{{"_coin", 0}}));
    EXPECT_EQ(SaveStore::GetRecord("CustomData_PlayerData"), (nlohmann::json{{"SelectedSkinID", 0}}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "a first start is not an error";
}

TEST_F(RecordTest, RecordsSurviveReopeningTheStore) {
    {
        // The inner scope destroys both records before the store is reopened, so the values read
        // below can only come from the file. UpdateCoin saves by itself, while the player record
        // needs an explicit Save().
        CurrencyData coins;
        coins.TryLoadData();
        ASSERT_TRUE(coins.UpdateCoin(250, 0.0f));
        PlayerData player;
        player.TryLoadData();
        player.SelectedSkinID = 7;
        player.Save();
    }
    SaveStore::Close();
    ASSERT_TRUE(SaveStore::Open(dir / "save.db"));

    CurrencyData coins;
    coins.TryLoadData();
    PlayerData player;
    player.TryLoadData();
    EXPECT_EQ(coins.Coin(), 250);
    EXPECT_EQ(player.SelectedSkinID, 7);
}

TEST_F(RecordTest, RecordsFromOtherVersionsLoadAndKeepWhatThisVersionDoesNotKnow) {
    engine::LogCapture log;
    // A later version added fields; an older one wrote no SelectedSkinID at all.
    SaveStore::SetRecord("CustomData_CurrencyData", {{"_coin", 40}, {"_gems", 3}, {"_history", {1, 2}}});
    SaveStore::SetRecord("CustomData_PlayerData", nlohmann::json::object());

    CurrencyData coins;
    coins.TryLoadData();
    PlayerData player;
    // Set to 4 rather than left at 0, so that a load which reset the missing field would be
    // noticed.
    player.SelectedSkinID = 4;
    player.TryLoadData();

    EXPECT_EQ(coins.Coin(), 40);
    EXPECT_EQ(player.SelectedSkinID, 4) << "a missing field keeps its default";
    // Saving after the change must update _coin from 40 to 42 and write the two unknown fields
    // back untouched.
    ASSERT_TRUE(coins.UpdateCoin(2, 0.0f));
    EXPECT_EQ(SaveStore::GetRecord("CustomData_CurrencyData"),
              (nlohmann::json{{"_coin", 42}, {"_gems", 3}, {"_history", {1, 2}}}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(RecordTest, UnreadableRecordIsLoggedBackedUpAndReplaced) {
    const char* const broken[] = {
        "{\"_coin\": 12",             // cut short
        "not json at all",
        "[12]",                       // not an object
        "{\"_coin\": \"many\"}",      // wrong type
        "{\"_coin\": 12.5}",          // not a whole number
        "{\"_coin\": -5}",            // a balance is never negative
        "{\"_coin\": 3000000000}",    // does not fit
    };
    // Each text fails at a different point: some are not valid JSON, some have the wrong shape or
    // type, and some hold a number outside the range of a balance, such as 3000000000, which is
    // above the int limit of 2147483647.
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        SaveStore::DeleteAll();
        PlantRecordText("CustomData_CurrencyData", text);
        engine::LogCapture log;

        // A new record for every text, so a backup key left from the previous round cannot satisfy
        // the checks.
        CurrencyData coins;
        coins.TryLoadData();

        EXPECT_EQ(coins.Coin(), 0);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "CustomData_CurrencyData"));
        EXPECT_EQ(SaveStore::GetRecord("CustomData_CurrencyData"), (nlohmann::json{{"_coin", 0}}));
        // Fatal on failure, because the next line dereferences the optional.
        ASSERT_TRUE(coins.BrokenBackupKey().has_value());
        const std::string& backup = *coins.BrokenBackupKey();
        // rfind with position 0 matches only at the start, so this checks the prefix and leaves
        // the rest of the backup key open.
        EXPECT_EQ(backup.rfind("CustomData_CurrencyData.broken-", 0), 0u) << backup;
        EXPECT_EQ(SaveStore::GetString(backup), text) << "the old text is kept exactly";
        EXPECT_TRUE(log.Contains(LogLevel::Error, backup));
    }
}

TEST_F(RecordTest, SecondBreakageKeepsBothBackups) {
    CurrencyData coins;
    PlantRecordText("CustomData_CurrencyData", "{broken one");
    coins.TryLoadData();
    // Copied before the second load, since the same record object then reports the key of its
    // newer backup.
    const std::string first = *coins.BrokenBackupKey();
    PlantRecordText("CustomData_CurrencyData", "{broken two");
    coins.TryLoadData();
    const std::string second = *coins.BrokenBackupKey();

    // Distinct keys are what keep the second backup from overwriting the first.
    EXPECT_NE(first, second);
    EXPECT_EQ(SaveStore::GetString(first), "{broken one");
    EXPECT_EQ(SaveStore::GetString(second), "{broken two");
}

TEST_F(RecordTest, AValueOfAnotherTypeUnderTheKeyIsBackedUpAndReplaced) {
    SaveStore::SetInt("CustomData_PlayerData", 9);
    engine::LogCapture log;
    PlayerData player;
    player.TryLoadData();

    EXPECT_TRUE(log.Contains(LogLevel::Error, "CustomData_PlayerData"));
    EXPECT_EQ(SaveStore::GetRecord("CustomData_PlayerData"), (nlohmann::json{{"SelectedSkinID", 0}}));
    ASSERT_TRUE(player.BrokenBackupKey().has_value());
    // The backup is text even though the value was stored as an integer, so the 9 comes back as a
    // string.
    EXPECT_EQ(SaveStore::GetString(*player.BrokenBackupKey()), "9");
}

// A type tag this version does not know (a newer version's, or damage) is unreadable, not a
// first start: the text is kept aside before the fresh record replaces it.
TEST_F(RecordTest, AValueWithAnUnknownTypeTagIsBackedUpAndReplaced) {
    // The text itself is a well-formed coin record; only the tag 42, in place of the default 6,
    // makes it unreadable. The 750 must survive in the backup.
    PlantRecordText("CustomData_CurrencyData", R"({"_coin": 750})", 42);
    engine::LogCapture log;
    CurrencyData coins;
    coins.TryLoadData();

    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown type"));
    ASSERT_TRUE(coins.BrokenBackupKey().has_value());
    EXPECT_EQ(SaveStore::GetString(*coins.BrokenBackupKey()), R"({"_coin": 750})");
    // The replacement must carry the record type again, not the unknown tag it was found with.
    EXPECT_EQ(SaveStore::TypeOf("CustomData_CurrencyData"), engine::SaveValueType::Record);
}

}  // namespace
