// Save records as a damaged or hand-edited save file may hold them: the first byte is the
// row's type tag (known or not), the rest its stored value. Each record class must load it
// or keep it aside and start afresh, never crash.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "Engine/Save/SaveStore.h"
#include "FuzzSupport.h"
#include "GameAsset/Data/CurrencyData.h"
#include "GameAsset/Data/PlayerData.h"
#include "GameAsset/Util/Static.h"

namespace {

// A second connection to the store's file writes rows the store's own setters cannot.
sqlite3* Planter() {
    static sqlite3* db = [] {
        // Memory-backed when the machine has it: each input commits several writes.
        static const std::filesystem::path path =
            (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                       : std::filesystem::temp_directory_path()) /
            ("feather-fuzz-save-" + std::to_string(getpid()) + ".db");
        std::filesystem::remove(path);
        engine::SaveStore::Open(path);
        static sqlite3* handle = nullptr;
        sqlite3_open(path.c_str(), &handle);
        sqlite3_busy_timeout(handle, 2000);
        // Registered after the store exists, so this runs before the store is torn down.
        std::atexit([] {
            sqlite3_close(handle);
            engine::SaveStore::Close();
            for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
        });
        return handle;
    }();
    return db;
}

void Plant(const char* key, int type, const std::string& value) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(Planter(), "INSERT OR REPLACE INTO entries(key, type, value) VALUES(?1, ?2, ?3)", -1,
                       &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_int(stmt, 2, type);
    sqlite3_bind_blob(stmt, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    sqlite3_step(stmt);
    sqlite3_finalize(stmt);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::QuietLog();
    if (size == 0) return 0;
    Planter();
    const int type = static_cast<int8_t>(data[0]) % 9;  // the seven known tags, and unknown ones
    const std::string value = fuzzing::Text(data + 1, size - 1);
    Plant("CustomData_CurrencyData", type, value);
    Plant("CustomData_PlayerData", type, value);
    Plant("Pending_unlock_skin_progress", type, value);
    CurrencyData coins;
    coins.TryLoadData();
    PlayerData player;
    player.TryLoadData();
    Static::UnlockSkinProgress();
    engine::SaveStore::DeleteAll();
    return 0;
}
