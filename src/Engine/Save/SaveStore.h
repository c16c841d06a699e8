// The typed key-value save store: ints, floats, doubles, 64-bit ints, bools, strings and
// whole JSON records under text keys, in one SQLite file. Every write is its own committed
// transaction, so progress is never lost to a crash. Used by every part of the game that
// persists something (settings, coins, skins, counters, remote values).
//
// Before Open() the store lives in memory, so tests and tools need no file. A file that
// cannot be used (not a database, foreign schema, failed integrity check) is moved aside as
// "<name>.corrupt-<UTC timestamp>", the error is logged, and an empty store takes its place.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The kind of value held under a key; a read of another kind returns its default.
enum class SaveValueType : int32_t { Int = 0, Float = 1, Double = 2, Long = 3, Bool = 4, String = 5, Record = 6 };
const char* ToString(SaveValueType type);

class SaveStore {
public:
    /// Switches to a fresh, empty store in memory (closing any open file).
    static void OpenInMemory();
    /// Opens (or creates) the store file, creating its folders. Returns false when the file
    /// was unusable and replaced by an empty one, or when only a memory store could be opened.
    static bool Open(const std::filesystem::path& path);
    /// Closes the file; later calls use a fresh memory store until the next Open.
    static void Close();
    /// The open file, or an empty path for a memory store.
    static std::filesystem::path Path();

    // Setters return false (and log the key and the reason) when the write was not committed.
    static bool SetInt(std::string_view key, int32_t value);
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static bool SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static bool SetDouble(std::string_view key, double value);
    static double GetDouble(std::string_view key, double defaultValue = 0.0);
    static bool SetLong(std::string_view key, int64_t value);
    static int64_t GetLong(std::string_view key, int64_t defaultValue = 0);
    static bool SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static bool SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    /// Stores a whole record as JSON text.
    static bool SetRecord(std::string_view key, const nlohmann::json& record);
    /// The record under the key; nullopt when absent, of another type, or not valid JSON.
    static std::optional<nlohmann::json> GetRecord(std::string_view key);
    /// The record's JSON text as stored; nullopt when absent or of another type.
    static std::optional<std::string> GetRecordText(std::string_view key);

    /// The stored value as text whatever its type tag, even one this version does not know
    /// (to keep an unreadable value for a developer); nullopt when the key is absent.
    static std::optional<std::string> GetStoredText(std::string_view key);

    static bool HasKey(std::string_view key);
    /// The type stored under the key, if any.
    static std::optional<SaveValueType> TypeOf(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    /// Every key, in ascending order.
    static std::vector<std::string> Keys();
};

}  // namespace engine
