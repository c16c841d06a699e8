// Base of the game's whole records (coins, chosen skin): each is saved as one JSON object
// under "CustomData_" + its class name. Loading tolerates records from other versions
// (missing fields keep their defaults, unknown fields are carried along on save), and a
// record that cannot be read is logged, kept aside under a backup key and replaced.
#pragma once

#include "Engine/Core/Log.h"
#include "Engine/Save/SaveStore.h"
#include "GameAsset/Data/SaveKeys.h"
#include "Engine/Core/WallClock.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

/// The store holds no record under the key (first start).
class DataNotFoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The stored record is not valid JSON or a field has the wrong type or range.
class DataCorruptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// T is the concrete record class; it declares `static constexpr std::string_view ClassName`.
template <class T>
class BaseData {
public:
    virtual ~BaseData() = default;

    /// "CustomData_" + the record's class name.
    std::string Key() const { return SaveKeys::CustomData(T::ClassName); }

    /// Stores the record under Key(), with any fields a newer version wrote left in place.
    void Save() {
        nlohmann::json record = _unknownFields.is_object() ? _unknownFields : nlohmann::json::object();
        WriteFields(record);
        engine::SaveStore::SetRecord(Key(), record);
    }

    /// Loads the stored record; a missing or unreadable one is replaced by the current values.
    virtual void TryLoadData() {
        _brokenBackupKey.reset();
        try {
            Load();
            return;
        } catch (const DataNotFoundError& e) {
            // A first start has no records: normal, but worth a line in the log.
            engine::Log::Warning("{}", e.what());
        } catch (const std::exception& e) {
            _unknownFields = nlohmann::json::object();
            KeepBrokenText();
            engine::Log::Error("Save record {} could not be read ({}); replaced by a fresh record{}", Key(),
                               e.what(),
                               _brokenBackupKey ? ", the old text is kept under " + *_brokenBackupKey : "");
        }
        Save();
    }

    /// Where the text of an unreadable record was kept by the last TryLoadData, if any.
    const std::optional<std::string>& BrokenBackupKey() const { return _brokenBackupKey; }

protected:
    BaseData() = default;

    /// The stored record; throws DataNotFoundError ("Data key ... not found!!!") or
    /// DataCorruptError. Remembers the fields this version does not know.
    nlohmann::json GetData() {
        const std::string key = Key();
        const std::optional<engine::SaveValueType> type = engine::SaveStore::TypeOf(key);
        if (!type) {
            // A type tag this version does not know is unreadable, not absent: it must be kept.
            if (engine::SaveStore::HasKey(key))
                throw DataCorruptError("the key holds a value of an unknown type");
            throw DataNotFoundError("Data key " + key + " not found!!!");
        }
        if (*type != engine::SaveValueType::Record) {
            throw DataCorruptError(std::string("the key holds a ") + engine::ToString(*type) + ", not a record");
        }
        std::optional<std::string> text = engine::SaveStore::GetRecordText(key);
        if (!text) throw DataCorruptError("the record text could not be read");
        nlohmann::json record = nlohmann::json::parse(*text, nullptr, false);
        if (record.is_discarded()) throw DataCorruptError("not valid JSON");
        if (!record.is_object()) throw DataCorruptError("the record is not a JSON object");
        _unknownFields = record;
        return record;
    }

    /// Copies the stored record's fields into this object (through GetData()). Implementations
    /// read every field before assigning any, so a failure leaves the defaults intact.
    virtual void Load() = 0;
    /// Writes this record's own fields into the JSON object.
    virtual void WriteFields(nlohmann::json& record) const = 0;

    /// Reads an int32 field; a missing field leaves `value` as it is.
    static void ReadInt(const nlohmann::json& record, const char* field, int32_t& value) {
        auto it = record.find(field);
        if (it == record.end()) return;
        if (!it->is_number_integer()) {
            throw DataCorruptError(std::string("field '") + field + "' must be an integer, found " + it->type_name());
        }
        if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) {
            throw DataCorruptError(std::string("field '") + field + "' is out of range");
        }
        const int64_t v = it->get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
            throw DataCorruptError(std::string("field '") + field + "' is out of range");
        }
        value = static_cast<int32_t>(v);
    }

    nlohmann::json _unknownFields = nlohmann::json::object();

private:
    /// Keeps the unreadable text so a developer can recover the player's progress by hand.
    void KeepBrokenText() {
        const std::string key = Key();
        const std::optional<std::string> text = ValueAsText(key);
        if (!text) return;
        const std::time_t now = engine::WallClock::NowTimeT();
        std::tm utc{};
        gmtime_r(&now, &utc);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
        std::string backup = key + ".broken-" + stamp;
        for (int n = 2; engine::SaveStore::HasKey(backup); ++n) backup = key + ".broken-" + stamp + "-" + std::to_string(n);
        engine::SaveStore::SetString(backup, *text);
        _brokenBackupKey = backup;
    }

    /// A value of another type under the record's key, written out as text.
    static std::optional<std::string> ValueAsText(const std::string& key) {
        using engine::SaveValueType;
        auto type = engine::SaveStore::TypeOf(key);
        if (!type) return engine::SaveStore::GetStoredText(key);
        switch (*type) {
            case SaveValueType::Int: return std::to_string(engine::SaveStore::GetInt(key));
            case SaveValueType::Float: return std::to_string(engine::SaveStore::GetFloat(key));
            case SaveValueType::Double: return std::to_string(engine::SaveStore::GetDouble(key));
            case SaveValueType::Long: return std::to_string(engine::SaveStore::GetLong(key));
            case SaveValueType::Bool: return engine::SaveStore::GetBool(key) ? "true" : "false";
            case SaveValueType::String: return engine::SaveStore::GetString(key);
            case SaveValueType::Record: return engine::SaveStore::GetRecordText(key);
        }
        return std::nullopt;
    }

    std::optional<std::string> _brokenBackupKey;
};
