/*
 * Keeps typed key/value pairs in one SQLite table, behind a single process-wide store guarded by
 * one mutex. Public calls take the lock and hand over to Store, whose prepared statements do the
 * work: setters bind their value through a callback, and getters check the stored type tag and
 * SQLite's storage class before converting. A file is checked for damage, marks and columns as it
 * opens, and an unusable one is renamed aside and replaced by an empty store. When no file can be
 * used, or none was opened, the same calls run against an in-memory database.
 */
#include "Engine/Save/SaveStore.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/WallClock.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>
#include <limits>
#include <mutex>
#include <system_error>

namespace engine {

const char* ToString(SaveValueType type) {
    switch (type) {
        case SaveValueType::Int: return "Int";
        case SaveValueType::Float: return "Float";
        case SaveValueType::Double: return "Double";
        case SaveValueType::Long: return "Long";
        case SaveValueType::Bool: return "Bool";
        case SaveValueType::String: return "String";
        case SaveValueType::Record: return "Record";
    }
    // Reached when the value was cast from a number that matches no enumerator; Find rules such
    // numbers out with IsValidType before it asks for a name.
    return "Unknown";
}

namespace {

namespace fs = std::filesystem;

// Marks our files, so a database written by something else is recognised as foreign.
constexpr int32_t kApplicationId = 0x46455448;  // "FETH"
// Written to user_version and compared for equality on open. There is no upgrade step, so raising
// this number makes OpenFile set existing files aside as unusable.
constexpr int32_t kSchemaVersion = 1;

// The value column has no declared type on purpose of the checks in ReadValue: SQLite then keeps
// each value in the class it was bound with, so a float of 2.0 stays REAL and the text "12" stays
// TEXT.
constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS entries("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

// Relies on the enumerators running from 0 up to Record. A type added after Record would be
// treated as unknown until this bound is changed.
bool IsValidType(int64_t type) { return type >= 0 && type <= static_cast<int64_t>(SaveValueType::Record); }

// sqlite3_bind_text takes a null pointer as SQL NULL; an empty view may carry one.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so the text has to stay
    // alive until the statement has run and its bindings are cleared.
    return sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

// Resets a cached statement when the call that used it returns.
struct StatementUse {
    explicit StatementUse(sqlite3_stmt* s) : Stmt(s) {}
    // Until it is reset, a SELECT standing on a row keeps its read transaction open. Clearing the
    // bindings drops the pointers that BindText left to the caller's text, which may be gone by
    // the next use.
    ~StatementUse() {
        sqlite3_reset(Stmt);
        sqlite3_clear_bindings(Stmt);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* Stmt;
};

// Gives 16 characters, such as eight digits, T, six digits and Z, which fit the buffer with their
// terminator. There are no colons, so the text can be part of a file name, and stamps sort by
// time.
std::string UtcStamp() {
    const std::time_t now = WallClock::NowTimeT();
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Owns the connection and its four cached statements. Its methods take no lock themselves: the
// caller holds Mutex for the whole call, including the time it reads columns from a returned
// statement.
class Store {
public:
    ~Store() { CloseDb(); }

    // Not recursive. A bind or read callback runs with it held, so it may use Store directly but
    // must not call a SaveStore function.
    std::mutex Mutex;

    // Replaces whatever was open with an empty memory database; what an earlier memory store held
    // is gone.
    void OpenMemory() {
        CloseDb();
        std::string reason;
        if (!OpenDb(":memory:", false, reason)) {
            // Only an out-of-memory condition gets here; without a store nothing can be saved.
            Log::Error("Save store: could not open a memory store: {}", reason);
            // Drops the half-open handle, so _db is null again and the next access tries once more
            // through EnsureOpen.
            CloseDb();
        }
        _path.clear();
    }

    // Returns true only if the database at this path opened as it was or was newly made on the
    // first try. False still leaves a store to write to: an empty file after a damaged one was
    // moved aside, or a memory store. The caller can therefore go on saving either way, but false
    // means that earlier progress was not loaded.
    bool OpenFile(const fs::path& path) {
        CloseDb();
        std::error_code ec;
        if (path.has_parent_path()) {
            // An existing folder is no error here. A bare file name has no parent path and skips
            // this step.
            fs::create_directories(path.parent_path(), ec);
            if (ec) {
                Log::Error("Save store: could not create the folder of '{}': {}; progress is kept in memory only",
                           path.string(), ec.message());
                OpenMemory();
                return false;
            }
        }
        std::string reason;
        if (OpenDb(path.string(), true, reason)) {
            _path = path;
            return true;
        }
        // OpenDb can fail with the handle and some statements already set. They are released
        // before the file is renamed and before the retry stores new ones in the same members.
        CloseDb();
        if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) {
            // A folder or device in the way is not ours to move.
            Log::Error("Save store: '{}' is not a file ({}); progress is kept in memory only", path.string(),
                       reason);
            OpenMemory();
            return false;
        }
        if (fs::exists(path, ec)) {
            // The old data is renamed, not deleted, so it can still be examined or recovered by
            // hand.
            const fs::path aside = MoveAside(path);
            if (aside.empty()) {
                Log::Error("Save store: '{}' is unusable ({}) and could not be moved aside; "
                           "progress is kept in memory only",
                           path.string(), reason);
                OpenMemory();
                return false;
            }
            Log::Error("Save store: '{}' is unusable ({}); moved it to '{}' and started an empty store",
                       path.string(), reason, aside.string());
        } else {
            Log::Error("Save store: could not open '{}' ({})", path.string(), reason);
        }
        // One retry, now that the path is free or in case the first failure was a passing one. It
        // has its own reason, so the log tells the second failure from the first.
        std::string retryReason;
        if (OpenDb(path.string(), true, retryReason)) {
            _path = path;
            // The store is on disk, yet the result is false because the contents that were there
            // before are not in it.
            return false;
        }
        CloseDb();
        Log::Error("Save store: could not create '{}' ({}); progress is kept in memory only", path.string(),
                   retryReason);
        OpenMemory();
        return false;
    }

    // Lets the accessors work before an Open and after a Close. Since the store it makes is in
    // memory, values written in that state last only until the next open or close.
    void EnsureOpen() {
        if (!_db) OpenMemory();
    }

    // The memory store that follows is made on first use: a game closes its store as the
    // process ends, when nothing uses one.
    void Close() { CloseDb(); }

    // Empty while the store is in memory or closed.
    const fs::path& FilePath() const { return _path; }

    // ---- Access, with the mutex held ----

    bool Write(std::string_view key, SaveValueType type, const std::function<int(sqlite3_stmt*)>& bindValue) {
        // The parameters are 1 for the key, 2 for the type and 3 for the value, which bindValue
        // must fill. The first step that fails stops the chain, and its message is logged. Since
        // the statement is INSERT OR REPLACE, writing an Int over a String key replaces both the
        // value and its type.
        EnsureOpen();
        if (!_set) return Fail(key, "the store is not open");
        StatementUse use(_set);
        int rc = BindText(_set, 1, key);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(_set, 2, static_cast<int>(type));
        if (rc == SQLITE_OK) rc = bindValue(_set);
        if (rc == SQLITE_OK) rc = sqlite3_step(_set);
        if (rc != SQLITE_DONE) return Fail(key, sqlite3_errmsg(_db));
        return true;
    }

    // Finds the row of a key and checks its type. Returns the statement positioned on the
    // row, or null when the key is absent or holds another type (with a warning).
    sqlite3_stmt* Find(std::string_view key, SaveValueType wanted) {
        // The caller must reset _get after either result. On a row this keeps the columns
        // readable, and on null the statement may still stand on a row of another type with the
        // key bound.
        EnsureOpen();
        if (!_get) return nullptr;
        BindText(_get, 1, key);
        const int rc = sqlite3_step(_get);
        if (rc != SQLITE_ROW) {
            // SQLITE_DONE means that the key is absent, which is normal and stays silent; other
            // codes are read errors and are logged.
            if (rc != SQLITE_DONE) {
                Log::Error("Save store: could not read key '{}' from '{}': {}", key, Describe(), sqlite3_errmsg(_db));
            }
            return nullptr;
        }
        const int64_t stored = sqlite3_column_int64(_get, 0);
        if (stored != static_cast<int64_t>(wanted)) {
            if (IsValidType(stored)) {
                Log::Warning("Save store: key '{}' holds a {} but was read as a {}; using the default", key,
                             ToString(static_cast<SaveValueType>(stored)), ToString(wanted));
            } else {
                Log::Warning("Save store: key '{}' holds an unknown type {} but was read as a {}; using the default",
                             key, stored, ToString(wanted));
            }
            return nullptr;
        }
        return _get;
    }

    // Lets ReadValue reset the statement when Find returned null and so gave it nothing to reset.
    sqlite3_stmt* GetStatement() const { return _get; }

    // A row whose value has the wrong storage class was written by something else.
    void Malformed(std::string_view key, SaveValueType type) {
        Log::Warning("Save store: key '{}' holds a malformed {} value; using the default", key, ToString(type));
    }

    // Gives nothing for an absent key, a failed read or a type number outside the known range, and
    // logs none of them.
    std::optional<SaveValueType> TypeOf(std::string_view key) {
        EnsureOpen();
        if (!_get) return std::nullopt;
        StatementUse use(_get);
        BindText(_get, 1, key);
        if (sqlite3_step(_get) != SQLITE_ROW) return std::nullopt;
        const int64_t stored = sqlite3_column_int64(_get, 0);
        if (!IsValidType(stored)) return std::nullopt;
        return static_cast<SaveValueType>(stored);
    }

    // Reads the value as text whatever its type: an Int 42 comes back as "42" and a true Bool as
    // "1". A NULL value, as a NaN is stored, gives an empty string, unlike an absent key, which
    // gives nothing.
    std::optional<std::string> StoredText(std::string_view key) {
        EnsureOpen();
        if (!_get) return std::nullopt;
        StatementUse use(_get);
        BindText(_get, 1, key);
        if (sqlite3_step(_get) != SQLITE_ROW) return std::nullopt;
        // Text is fetched before its length, because the fetch may convert the value and the byte
        // count must be that of the converted text. Passing the length also keeps any zero bytes
        // inside the string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_get, 1));
        return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(_get, 1)));
    }

    // Looks at the row alone, so a key with an unknown type number counts as present here while
    // TypeOf gives nothing for it.
    bool Has(std::string_view key) {
        EnsureOpen();
        if (!_get) return false;
        StatementUse use(_get);
        BindText(_get, 1, key);
        return sqlite3_step(_get) == SQLITE_ROW;
    }

    // Deleting an absent key also ends in SQLITE_DONE and returns true; false means that the
    // statement could not run.
    bool Delete(std::string_view key) {
        EnsureOpen();
        if (!_delete) return false;
        StatementUse use(_delete);
        BindText(_delete, 1, key);
        if (sqlite3_step(_delete) != SQLITE_DONE) return Fail(key, sqlite3_errmsg(_db));
        return true;
    }

    // Removes the rows but keeps the table and the file's marks, so the cached statements stay
    // usable.
    bool DeleteAll() {
        EnsureOpen();
        if (!_db) return false;
        char* error = nullptr;
        if (sqlite3_exec(_db, "DELETE FROM entries", nullptr, nullptr, &error) != SQLITE_OK) {
            Log::Error("Save store: could not clear '{}': {}", Describe(), error ? error : "unknown error");
            sqlite3_free(error);
            return false;
        }
        return true;
    }

    // Keys come in byte order, so "B" sorts before "a". A read error ends the loop just as the
    // last row does, and the keys gathered so far are returned.
    std::vector<std::string> Keys() {
        EnsureOpen();
        std::vector<std::string> keys;
        if (!_keys) return keys;
        StatementUse use(_keys);
        while (sqlite3_step(_keys) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_keys, 0));
            keys.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(_keys, 0)));
        }
        return keys;
    }

private:
    // Returns false so that callers can log and return in one statement. The reason may point into
    // SQLite's own message buffer, so it has to be logged before another call on the connection,
    // such as the reset in StatementUse, can change it.
    bool Fail(std::string_view key, std::string_view reason) {
        Log::Error("Save store: could not write key '{}' to '{}': {}", key, Describe(), reason);
        return false;
    }

    std::string Describe() const { return _path.empty() ? std::string("memory") : _path.string(); }

    bool Exec(const char* sql, std::string& reason) {
        char* error = nullptr;
        if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
        // SQLite allocates the message, so it is copied into reason before being freed; freeing
        // null is harmless.
        reason = error ? error : sqlite3_errmsg(_db);
        sqlite3_free(error);
        return false;
    }

    // Runs a query of one integer result.
    bool QueryInt(const char* sql, int64_t& out, std::string& reason) {
        // A query that gives no row counts as a failure and leaves out as it was. Further rows are
        // not looked at.
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(_db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            reason = sqlite3_errmsg(_db);
            return false;
        }
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) out = sqlite3_column_int64(stmt, 0);
        // The message is taken before finalize, which may replace it.
        if (rc != SQLITE_ROW) reason = sqlite3_errmsg(_db);
        sqlite3_finalize(stmt);
        return rc == SQLITE_ROW;
    }

    // The check reads through the database, so opening takes longer as the file grows. A sound
    // file gives the single row "ok", and the 5 limits how many problems are listed for a damaged
    // one.
    bool CheckIntegrity(std::string& reason) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(_db, "PRAGMA integrity_check(5)", -1, &stmt, nullptr) != SQLITE_OK) {
            reason = sqlite3_errmsg(_db);
            return false;
        }
        std::string problems;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            const std::string line = text ? text : "";
            // Problems are joined with "; ", so rows a and b become "a; b".
            if (line != "ok") problems += (problems.empty() ? "" : "; ") + line;
        }
        // A file too damaged to be checked, or not a database at all, ends the loop with an error
        // code instead of rows. That message replaces the rows gathered so far.
        if (rc != SQLITE_DONE) problems = sqlite3_errmsg(_db);
        sqlite3_finalize(stmt);
        if (problems.empty()) return true;
        reason = "integrity check failed: " + problems;
        return false;
    }

    // WAL with synchronous=NORMAL: a commit is one append to the log, handed to the operating
    // system before the call returns, so it survives the process being killed at any moment
    // after. (Only a power cut can lose the last commits; the file itself stays consistent.)
    // FULL would add an fsync of several ms per write.
    bool UseWriteAheadLog(std::string& reason) {
        int64_t ignored = 0;
        return QueryInt("PRAGMA journal_mode=WAL", ignored, reason) && Exec("PRAGMA synchronous=NORMAL", reason);
    }

    // Checks that the file is ours, or gives a new (empty) file our schema, and leaves the
    // connection writing through the log.
    bool PrepareSchema(std::string& reason) {
        // A new file, or one of zero length, has no objects and is taken as ours to set up. With
        // one object or more, the marks decide.
        int64_t objects = 0;
        if (!QueryInt("SELECT count(*) FROM sqlite_master", objects, reason)) return false;
        if (objects == 0) {
            // Into the log before the first write: the schema is then the log's first commit,
            // not a rollback-journal transaction followed by a second one to switch modes,
            // each with syncs of the file, its journal and the folder.
            if (!UseWriteAheadLog(reason)) return false;
            // One transaction, so a kill here cannot leave a table without our marks.
            const std::string sql = std::string("BEGIN;") + kCreateSchema +
                                    ";PRAGMA application_id=" + std::to_string(kApplicationId) +
                                    ";PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";COMMIT";
            if (Exec(sql.c_str(), reason)) return true;
            // If a statement fails after BEGIN, the transaction is still open and has to be ended.
            // The outcome of the rollback goes to a separate string, so reason keeps the original
            // error.
            std::string ignored;
            Exec("ROLLBACK", ignored);
            return false;
        }
        int64_t applicationId = 0;
        int64_t version = 0;
        if (!QueryInt("PRAGMA application_id", applicationId, reason)) return false;
        if (!QueryInt("PRAGMA user_version", version, reason)) return false;
        // Checked before the version, since a version number means nothing in a file that is not
        // ours.
        if (applicationId != kApplicationId) {
            reason = "wrong schema: not a save store file";
            return false;
        }
        if (version != kSchemaVersion) {
            reason = "wrong schema: version " + std::to_string(version) + ", expected " + std::to_string(kSchemaVersion);
            return false;
        }
        int64_t columns = 0;
        if (!QueryInt("SELECT count(*) FROM pragma_table_info('entries') WHERE name IN ('key','type','value')",
                      columns, reason)) {
            return false;
        }
        if (columns != 3) {
            reason = "wrong schema: the entries table is missing or incomplete";
            return false;
        }
        // Only a file known to be ours is switched (a no-op once it is in the log).
        return UseWriteAheadLog(reason);
    }

    // The persistent flag tells SQLite that the statement will be kept for long, so it avoids its
    // small pool for short-lived memory.
    bool Prepare(const char* sql, sqlite3_stmt*& stmt, std::string& reason) {
        if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) == SQLITE_OK) return true;
        reason = sqlite3_errmsg(_db);
        return false;
    }

    // On failure _db and some of the statements may be set, as SQLite usually returns a handle
    // even when opening fails. The caller must then call CloseDb, and must also have called it
    // before this, because the members are overwritten.
    bool OpenDb(const std::string& name, bool file, std::string& reason) {
        const int rc = sqlite3_open_v2(name.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            reason = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
            return false;
        }
        sqlite3_extended_result_codes(_db, 1);
        if (file) {
            // Waits up to 2000 ms for another connection's lock before giving up. It is set first
            // because the checks below already read the file.
            sqlite3_busy_timeout(_db, 2000);
            // Damage is looked for before the schema is read or written, so nothing is changed in
            // a file that fails the check.
            if (!CheckIntegrity(reason)) return false;
            if (!PrepareSchema(reason)) return false;
        } else if (!Exec(kCreateSchema, reason)) {
            return false;
        }
        // The statements are prepared last because the entries table must exist for them to
        // compile.
        return Prepare("INSERT OR REPLACE INTO entries(key, type, value) VALUES(?1, ?2, ?3)", _set, reason) &&
               Prepare("SELECT type, value FROM entries WHERE key = ?1", _get, reason) &&
               Prepare("DELETE FROM entries WHERE key = ?1", _delete, reason) &&
               Prepare("SELECT key FROM entries ORDER BY key", _keys, reason);
    }

    // Can be called in any state, also twice in a row: finalizing null does nothing, and each
    // pointer is cleared. Statements go before the connection, since sqlite3_close_v2 would
    // otherwise keep it alive until the last one is finalized.
    void CloseDb() {
        for (sqlite3_stmt** stmt : {&_set, &_get, &_delete, &_keys}) {
            sqlite3_finalize(*stmt);
            *stmt = nullptr;
        }
        if (_db) sqlite3_close_v2(_db);
        _db = nullptr;
        _path.clear();
    }

    // Renames the file (and its write-ahead log, so the pair still opens together) to
    // "<name>.corrupt-<UTC timestamp>". Returns the new path, or empty when it failed.
    static fs::path MoveAside(const fs::path& path) {
        const std::string base = path.string() + ".corrupt-" + UtcStamp();
        fs::path target = base;
        std::error_code ec;
        // Two files set aside within the same second would share a stamp, so a taken name gets
        // "-2", then "-3" and so on.
        for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
        fs::rename(path, target, ec);
        if (ec) return {};
        // SQLite finds the log by adding "-wal" to the full database name, so the suffix goes
        // after the whole new name: save.db-wal becomes save.db.corrupt-<stamp>-wal. Failing to
        // move a side file does not change the result, as the main file has already moved.
        for (const char* suffix : {"-wal", "-shm"}) {
            const fs::path side = path.string() + suffix;
            if (fs::exists(side, ec)) fs::rename(side, target.string() + suffix, ec);
        }
        return target;
    }

    sqlite3* _db = nullptr;
    sqlite3_stmt* _set = nullptr;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _keys = nullptr;
    fs::path _path;
};

// Made on the first call, which C++ guarantees to happen once even with several threads; its
// destructor closes the database at exit.
Store& TheStore() {
    static Store store;
    return store;
}

// Reads one typed value: the row must exist, hold the wanted type and the right storage class.
template <typename T, typename Read>
T ReadValue(std::string_view key, SaveValueType type, T defaultValue, int storageClass, Read read) {
    // The order of these locals matters: the lock is taken first and so released last, after the
    // statement has been reset.
    Store& store = TheStore();
    std::lock_guard lock(store.Mutex);
    sqlite3_stmt* stmt = store.Find(key, type);
    if (!stmt) {
        // An absent key or another type still leaves the key bound and the statement stepped, so
        // it is reset here before the default is returned. The statement is null when no store
        // could be opened.
        if (store.GetStatement()) {
            sqlite3_reset(store.GetStatement());
            sqlite3_clear_bindings(store.GetStatement());
        }
        return defaultValue;
    }
    // The result of read is built before this object resets the statement, which is why read can
    // copy from SQLite's text pointer. It must return a copy, not a view.
    StatementUse use(stmt);
    // Must be asked before read runs, because a conversion by the column functions makes the
    // reported type undefined.
    const int actual = sqlite3_column_type(stmt, 1);
    if (actual != storageClass) {
        // SQLite keeps a NaN as NULL, so a NULL float is the NaN that was written.
        if (actual == SQLITE_NULL && storageClass == SQLITE_FLOAT) return std::numeric_limits<T>::quiet_NaN();
        store.Malformed(key, type);
        return defaultValue;
    }
    return read(stmt);
}

// The callback is used up before this returns, so the setters can capture views and references to
// their own arguments and locals.
bool WriteValue(std::string_view key, SaveValueType type, const std::function<int(sqlite3_stmt*)>& bind) {
    Store& store = TheStore();
    std::lock_guard lock(store.Mutex);
    return store.Write(key, type, bind);
}

}  // namespace

// ---- Opening ----

void SaveStore::OpenInMemory() {
    Store& store = TheStore();
    std::lock_guard lock(store.Mutex);
    store.OpenMemory();
}

bool SaveStore::Open(const std::filesystem::path& path) {
    Store& store = TheStore();
    std::lock_guard lock(store.Mutex);
    return store.OpenFile(path);
}

// A later call does not reopen the file; it starts an empty memory store, and what it writes does
// not reach the disk.
void SaveStore::Close() {
    Store& store = TheStore();
    std::lock_guard lock(store.Mutex);
    store.Close();
}

// Returns a copy made under the lock, so a later Open or Close does not affect it.
std::filesystem::path SaveStore::Path() {
    Store& store = TheStore();
    std::lock_guard lock(store.Mutex);
    return store.FilePath();
}

// ---- Typed values ----

bool SaveStore::SetInt(std::string_view key, int32_t value) {
    return WriteValue(key, SaveValueType::Int, [value](sqlite3_stmt* s) { return sqlite3_bind_int(s, 3, value); });
}

int32_t SaveStore::GetInt(std::string_view key, int32_t defaultValue) {
    return ReadValue<int32_t>(key, SaveValueType::Int, defaultValue, SQLITE_INTEGER, [&](sqlite3_stmt* s) {
        const int64_t v = sqlite3_column_int64(s, 1);
        // SQLite integers have 64 bits, so a row altered elsewhere can hold 3000000000, which does
        // not fit. The default is returned instead of a wrapped number. Malformed takes no lock,
        // so it can be called while ReadValue holds it.
        if (v < INT32_MIN || v > INT32_MAX) {
            TheStore().Malformed(key, SaveValueType::Int);
            return defaultValue;
        }
        return static_cast<int32_t>(v);
    });
}

bool SaveStore::SetFloat(std::string_view key, float value) {
    // Each float has an exact double, so narrowing it again in GetFloat gives back the same value.
    return WriteValue(key, SaveValueType::Float,
                      [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 3, static_cast<double>(value)); });
}

float SaveStore::GetFloat(std::string_view key, float defaultValue) {
    return ReadValue<float>(key, SaveValueType::Float, defaultValue, SQLITE_FLOAT,
                            [](sqlite3_stmt* s) { return static_cast<float>(sqlite3_column_double(s, 1)); });
}

bool SaveStore::SetDouble(std::string_view key, double value) {
    return WriteValue(key, SaveValueType::Double, [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 3, value); });
}

// Asks for the Double tag, so a key written by SetFloat gives the default and a warning, although
// both are stored as REAL.
double SaveStore::GetDouble(std::string_view key, double defaultValue) {
    return ReadValue<double>(key, SaveValueType::Double, defaultValue, SQLITE_FLOAT,
                             [](sqlite3_stmt* s) { return sqlite3_column_double(s, 1); });
}

bool SaveStore::SetLong(std::string_view key, int64_t value) {
    return WriteValue(key, SaveValueType::Long, [value](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 3, value); });
}

int64_t SaveStore::GetLong(std::string_view key, int64_t defaultValue) {
    return ReadValue<int64_t>(key, SaveValueType::Long, defaultValue, SQLITE_INTEGER,
                              [](sqlite3_stmt* s) { return static_cast<int64_t>(sqlite3_column_int64(s, 1)); });
}

bool SaveStore::SetBool(std::string_view key, bool value) {
    return WriteValue(key, SaveValueType::Bool, [value](sqlite3_stmt* s) { return sqlite3_bind_int(s, 3, value ? 1 : 0); });
}

bool SaveStore::GetBool(std::string_view key, bool defaultValue) {
    // SetBool writes 1 or 0, but any other non-zero integer also reads as true.
    return ReadValue<bool>(key, SaveValueType::Bool, defaultValue, SQLITE_INTEGER,
                           [](sqlite3_stmt* s) { return sqlite3_column_int64(s, 1) != 0; });
}

bool SaveStore::SetString(std::string_view key, std::string_view value) {
    return WriteValue(key, SaveValueType::String, [value](sqlite3_stmt* s) { return BindText(s, 3, value); });
}

std::string SaveStore::GetString(std::string_view key, std::string_view defaultValue) {
    return ReadValue<std::string>(key, SaveValueType::String, std::string(defaultValue), SQLITE_TEXT,
                                  [](sqlite3_stmt* s) {
                                      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
                                      return std::string(text ? text : "",
                                                         static_cast<size_t>(sqlite3_column_bytes(s, 1)));
                                  });
}

// ---- Records ----

bool SaveStore::SetRecord(std::string_view key, const nlohmann::json& record) {
    std::string text;
    // Converted before the lock is taken, so a large record does not hold up other threads. If it
    // fails, the value already stored under the key stays as it was.
    try {
        text = record.dump();
    } catch (const nlohmann::json::exception& e) {
        // Invalid UTF-8 in a string field cannot be written as JSON.
        Log::Error("Save store: record for key '{}' could not be written as JSON: {}", key, e.what());
        return false;
    }
    // The text is bound without a copy; it is a local of this function and outlives the call.
    return WriteValue(key, SaveValueType::Record, [&text](sqlite3_stmt* s) { return BindText(s, 3, text); });
}

std::optional<std::string> SaveStore::GetRecordText(std::string_view key) {
    // The default is an empty optional, so an absent key, another type and a malformed value all
    // look the same to the caller, while an empty stored text is still a value.
    return ReadValue<std::optional<std::string>>(
        key, SaveValueType::Record, std::nullopt, SQLITE_TEXT, [](sqlite3_stmt* s) -> std::optional<std::string> {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
        });
}

std::optional<nlohmann::json> SaveStore::GetRecord(std::string_view key) {
    // The lock is released once the text has been copied, so parsing runs without it. Text that
    // does not parse gives an empty optional, as an absent key does, but is logged as an error;
    // the row is left in place.
    const std::optional<std::string> text = GetRecordText(key);
    if (!text) return std::nullopt;
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        Log::Error("Save store: record under key '{}' is not valid JSON: {}", key, e.what());
        return std::nullopt;
    }
}

// ---- Keys ----

std::optional<std::string> SaveStore::GetStoredText(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.Mutex);
    return store.StoredText(key);
}

bool SaveStore::HasKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.Mutex);
    return store.Has(key);
}

std::optional<SaveValueType> SaveStore::TypeOf(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.Mutex);
    return store.TypeOf(key);
}

bool SaveStore::DeleteKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.Mutex);
    return store.Delete(key);
}

bool SaveStore::DeleteAll() {
    Store& store = TheStore();
    std::lock_guard lock(store.Mutex);
    return store.DeleteAll();
}

std::vector<std::string> SaveStore::Keys() {
    Store& store = TheStore();
    std::lock_guard lock(store.Mutex);
    return store.Keys();
}

}  // namespace engine
