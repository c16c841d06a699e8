/*
 * Turns a JSON table into typed entries and carries each entry's value between the save store, the
 * remote-configuration service and the readers. TypeVariable picks which of four parallel fields
 * is in use, and loading, saving, reading and setting all switch on it. FromJson fills in the
 * defaults but not the current values, so LoadData has to run before GetValue reflects the table.
 * SetValue changes memory alone; SaveData is what carries a fetched value into a later LoadData.
 */
#include "Korvo3rd/Firebase/RemoteVariableInfo.h"

#include "Engine/Core/Log.h"
#include "Engine/Save/SaveStore.h"
#include "Korvo3rd/Korvo3rdSaveKeys.h"
#include "Platform/RemoteConfig/IRemoteConfig.h"

#include <set>

// These spellings are also the TypeVariable words that FromJson compares against, so the two lists
// must stay in step.
const char* ToString(RemoteVariableInfo::EnumVariable kind) {
    switch (kind) {
        case RemoteVariableInfo::EnumVariable::BooleanValue: return "BooleanValue";
        case RemoteVariableInfo::EnumVariable::DoubleValue: return "DoubleValue";
        case RemoteVariableInfo::EnumVariable::LongValue: return "LongValue";
        case RemoteVariableInfo::EnumVariable::StringValue: return "StringValue";
    }
    return "?";
}

// Built from the id's name, not from Name or the kind. Respelling an id in its ToString would
// leave the saved value behind under the old key, and LoadData would start again from the default.
std::string RemoteVariableInfo::SaveKey() const { return Korvo3rdSaveKeys::RemoteVariable(ToString(Type)); }

// Hands the shipped default to the store as the fallback: with DefaultValueLong 30 and nothing
// saved, _valueLong becomes 30.
void RemoteVariableInfo::LoadData() {
    const std::string key = SaveKey();
    switch (TypeVariable) {
        case EnumVariable::BooleanValue: _valueBoolean = engine::SaveStore::GetBool(key, DefaultValueBoolean); break;
        case EnumVariable::DoubleValue: _valueDouble = engine::SaveStore::GetDouble(key, DefaultValueDouble); break;
        case EnumVariable::LongValue: _valueLong = engine::SaveStore::GetLong(key, DefaultValueLong); break;
        case EnumVariable::StringValue: _valueString = engine::SaveStore::GetString(key, DefaultValueString); break;
    }
}

// Writes under the key and kind that LoadData reads. Once a value is saved, a changed default in
// the table no longer shows through for that player, even if the saved value was itself the old
// default.
void RemoteVariableInfo::SaveData() const {
    const std::string key = SaveKey();
    switch (TypeVariable) {
        case EnumVariable::BooleanValue: engine::SaveStore::SetBool(key, _valueBoolean); break;
        case EnumVariable::DoubleValue: engine::SaveStore::SetDouble(key, _valueDouble); break;
        case EnumVariable::LongValue: engine::SaveStore::SetLong(key, _valueLong); break;
        case EnumVariable::StringValue: engine::SaveStore::SetString(key, _valueString); break;
    }
}

RemoteValue RemoteVariableInfo::GetValue() const {
    switch (TypeVariable) {
        case EnumVariable::BooleanValue: return _valueBoolean;
        case EnumVariable::DoubleValue: return _valueDouble;
        case EnumVariable::LongValue: return _valueLong;
        case EnumVariable::StringValue: return _valueString;
    }
    // Reached when TypeVariable holds a number outside the four enumerators; the empty alternative
    // lets callers tell this from a real false or 0.
    return std::monostate{};
}

RemoteValue RemoteVariableInfo::GetDefault() const {
    switch (TypeVariable) {
        case EnumVariable::BooleanValue: return DefaultValueBoolean;
        case EnumVariable::DoubleValue: return DefaultValueDouble;
        case EnumVariable::LongValue: return DefaultValueLong;
        case EnumVariable::StringValue: return DefaultValueString;
    }
    return std::monostate{};
}

// Booleans and strings take whatever the conversion gives. Numbers can fail to convert, and then
// the previous value stays, so a mistyped remote entry leaves the last good number in force.
void RemoteVariableInfo::SetValue(const platform::ConfigValue& value) {
    switch (TypeVariable) {
        case EnumVariable::BooleanValue:
            _valueBoolean = value.BooleanValue();
            break;
        case EnumVariable::DoubleValue:
            if (auto d = value.TryDouble()) {
                _valueDouble = *d;
            } else {
                engine::Log::Error("Remote value {} '{}' is not a finite number; keeping {}", ToString(Type),
                                   value.Text, _valueDouble);
            }
            break;
        case EnumVariable::LongValue:
            if (auto n = value.TryLong()) {
                _valueLong = *n;
            } else {
                engine::Log::Error("Remote value {} '{}' is not a 64-bit integer; keeping {}", ToString(Type),
                                   value.Text, _valueLong);
            }
            break;
        case EnumVariable::StringValue:
            _valueString = value.StringValue();
            break;
    }
}

// Builds the table in document order. A bad entry costs that entry alone, while a document that is
// not an array gives an empty table.
RemoteVariableInfoSO RemoteVariableInfoSO::FromJson(const nlohmann::json& entries, const std::string& source) {
    RemoteVariableInfoSO so;
    if (!entries.is_array()) {
        engine::Log::Error("{}: remoteVariables must be an array", source);
        return so;
    }
    std::set<EnumRemoteVarible> seen;
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        auto fail = [&](const char* field, const char* why) {
            engine::Log::Error("{}: remoteVariables[{}] field '{}' {}; entry skipped", source, i, field, why);
        };
        if (!e.is_object()) { fail("(entry)", "must be an object"); continue; }
        auto typeIt = e.find("Type");
        if (typeIt == e.end() || !typeIt->is_string()) { fail("Type", "must be a variable name"); continue; }
        auto type = RemoteVaribleFromName(typeIt->get<std::string>());
        if (!type) { fail("Type", "names no remote variable"); continue; }
        // Ids are unique in the table, and the first accepted entry wins.
        if (seen.count(*type)) { fail("Type", "is listed twice"); continue; }
        RemoteVariableInfo info;
        info.Type = *type;
        info.Name = ToString(*type);
        auto kindIt = e.find("TypeVariable");
        // A missing or non-text kind becomes an empty string, which matches no branch below and
        // ends in the TypeVariable message.
        const std::string kind = kindIt != e.end() && kindIt->is_string() ? kindIt->get<std::string>() : "";
        auto def = e.find("Default");
        if (def == e.end()) { fail("Default", "is missing"); continue; }
        // Kind and JSON type must agree. DoubleValue accepts any number, so 3 is read as 3.0, but
        // LongValue rejects 3.0 because it is stored as a floating-point number.
        if (kind == "BooleanValue" && def->is_boolean()) {
            info.TypeVariable = RemoteVariableInfo::EnumVariable::BooleanValue;
            info.DefaultValueBoolean = def->get<bool>();
        } else if (kind == "DoubleValue" && def->is_number()) {
            info.TypeVariable = RemoteVariableInfo::EnumVariable::DoubleValue;
            info.DefaultValueDouble = def->get<double>();
        } else if (kind == "LongValue" && def->is_number_integer()) {
            info.TypeVariable = RemoteVariableInfo::EnumVariable::LongValue;
            info.DefaultValueLong = def->get<int64_t>();
        } else if (kind == "StringValue" && def->is_string()) {
            info.TypeVariable = RemoteVariableInfo::EnumVariable::StringValue;
            info.DefaultValueString = def->get<std::string>();
        } else if (kind != "BooleanValue" && kind != "DoubleValue" && kind != "LongValue" && kind != "StringValue") {
            fail("TypeVariable", "must be BooleanValue, DoubleValue, LongValue or StringValue");
            continue;
        } else {
            // The kind is a known word here, so the mismatch lies in the default, such as
            // LongValue with "5" in quotes.
            fail("Default", "does not match TypeVariable");
            continue;
        }
        // Marked after all checks have passed, so a rejected entry does not block a later valid
        // one for the same id.
        seen.insert(*type);
        so._remoteVariableInfos.push_back(std::move(info));
    }
    return so;
}
