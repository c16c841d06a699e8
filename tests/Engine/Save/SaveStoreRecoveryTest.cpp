/*
 * Checks what opening a save does when the path holds something unusable. Helpers first put a bad
 * file in place, and the test then opens it and follows the log, the moved file and the new store.
 * A bad file is kept under another name and replaced, while a path that can't hold a file at all
 * leads to a memory store.
 */
#include "Engine/Core/Log.h"
#include "Engine/Save/SaveStore.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::SaveStore;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteGarbage(const fs::path& path) {
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < 200; ++i) out << "this is not a database, just a player's stray text file\n";
}

// Builds a real store of some 300 KB and cuts it in half, so the start still looks like a database
// but later pages are gone. It is closed first, so that the size is that of the finished file.
void WriteTruncatedStore(const fs::path& path) {
    ASSERT_TRUE(SaveStore::Open(path));
    const std::string filler(1000, 'x');
    for (int i = 0; i < 300; ++i) SaveStore::SetRecord("record_" + std::to_string(i), {{"fill", filler}, {"i", i}});
    SaveStore::Close();
    fs::resize_file(path, fs::file_size(path) / 2);
}

// A healthy SQLite file with another program's table: it opens without error, and only its schema
// shows that it is not a save.
void WriteForeignDatabase(const fs::path& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE players(name TEXT); INSERT INTO players VALUES('ann');", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// Matches the whole file name, so save.db itself is never taken for the moved copy. An empty path
// means none was found.
fs::path FindMovedAside(const fs::path& dir) {
    const std::regex pattern(R"(save\.db\.corrupt-\d{8}T\d{6}Z)");
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (std::regex_match(entry.path().filename().string(), pattern)) return entry.path();
    }
    return {};
}

TEST(SaveStoreRecovery, UnusableFileIsMovedAsideLoggedAndReplacedByAWorkingEmptyStore) {
    struct Case {
        const char* Name;
        std::function<void(const fs::path&)> Make;
        const char* Reason;
    };
    const Case cases[] = {
        {"garbage", WriteGarbage, "not a database"},
        {"truncated database", WriteTruncatedStore, ""},
        {"another program's database", WriteForeignDatabase, "wrong schema"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        testsupport::TempDir dir;
        const fs::path path = dir / "save.db";
        c.Make(path);
        SaveStore::OpenInMemory();
        // Read before Open, which moves the file; the copy must match it byte for byte.
        const std::string original = ReadBytes(path);

        LogCapture log;
        // False means that the old save could not be used, not that there is no store: the checks
        // below write to a new one at the same path.
        EXPECT_FALSE(SaveStore::Open(path));
        const fs::path aside = FindMovedAside(dir.Path());
        ASSERT_FALSE(aside.empty()) << "the damaged file must be kept under a timestamped name";
        EXPECT_EQ(ReadBytes(aside), original);
        EXPECT_TRUE(log.Contains(LogLevel::Error, path.string())) << "the error names the file";
        EXPECT_TRUE(log.Contains(LogLevel::Error, aside.string())) << "and where it went";
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.Reason));

        EXPECT_EQ(SaveStore::Path(), path);
        EXPECT_TRUE(SaveStore::Keys().empty());
        ASSERT_TRUE(SaveStore::SetInt("Mini_game_HOPSCOTCH_win_count", 3));
        SaveStore::Close();

        // Captures the second opening apart from the first, whose errors were expected.
        LogCapture reopen;
        EXPECT_TRUE(SaveStore::Open(path));
        EXPECT_EQ(SaveStore::GetInt("Mini_game_HOPSCOTCH_win_count"), 3);
        EXPECT_EQ(reopen.Count(LogLevel::Error), 0u);
        // Lets go of the file before the temporary folder is removed at the end of the round.
        SaveStore::OpenInMemory();
    }
}

// The first path needs a folder where a plain file stands, and the second is itself a folder with
// something in it. Neither can be cured by renaming a bad save.
TEST(SaveStoreRecovery, APathThatCannotHoldAFileFallsBackToMemoryAndLeavesThingsInPlace) {
    testsupport::TempDir dir;
    std::ofstream(dir / "blocker") << "a file where a folder should be";
    const fs::path folderInTheWay = dir / "folder";
    fs::create_directories(folderInTheWay / "inside");

    for (const fs::path& path : {dir / "blocker" / "save.db", folderInTheWay}) {
        SCOPED_TRACE(path.string());
        LogCapture log;
        EXPECT_FALSE(SaveStore::Open(path));
        EXPECT_TRUE(log.Contains(LogLevel::Error, path.string()));
        // An empty path is how the store shows that it lives in memory only.
        EXPECT_TRUE(SaveStore::Path().empty());
        EXPECT_TRUE(SaveStore::SetBool("Sound", false)) << "the game goes on with a memory store";
        // The default is the opposite of the stored value, so false proves that the memory store
        // kept it.
        EXPECT_FALSE(SaveStore::GetBool("Sound", true));
    }
    EXPECT_TRUE(fs::is_directory(folderInTheWay / "inside")) << "a folder is never moved aside";
    SaveStore::OpenInMemory();
}

}  // namespace
