// One remote variable: its kind, its shipped default and its current value, saved under
// "RemoteVariable_<name>" with the entry's kind. RemoteVariableInfoSO is the ordered table.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "Korvo3rd/Firebase/EnumRemoteVarible.h"

namespace platform {
struct ConfigValue;
}

/// A value boxed by its kind; monostate for an entry of no known kind.
using RemoteValue = std::variant<std::monostate, bool, double, int64_t, std::string>;

class RemoteVariableInfo {
public:
    enum class EnumVariable : int32_t { BooleanValue = 0, DoubleValue = 1, LongValue = 2, StringValue = 3 };

    std::string Name;
    EnumRemoteVarible Type = EnumRemoteVarible::open_ad_on_off;
    EnumVariable TypeVariable = EnumVariable::BooleanValue;
    bool DefaultValueBoolean = false;
    double DefaultValueDouble = 0.0;
    int64_t DefaultValueLong = 0;
    std::string DefaultValueString;

    std::string SaveKey() const;
    void LoadData();
    void SaveData() const;
    RemoteValue GetValue() const;
    /// The string value itself, without a copy; null unless this is a string variable.
    const std::string* StringValue() const {
        return TypeVariable == EnumVariable::StringValue ? &_valueString : nullptr;
    }
    RemoteValue GetDefault() const;
    /// Takes a value from the remote-configuration service, converted by its rules.
    void SetValue(const platform::ConfigValue& value);

private:
    bool _valueBoolean = false;
    double _valueDouble = 0.0;
    int64_t _valueLong = 0;
    std::string _valueString;
};
const char* ToString(RemoteVariableInfo::EnumVariable kind);

class RemoteVariableInfoSO {
public:
    /// Reads the table; each bad entry is logged with its index and field and left out.
    static RemoteVariableInfoSO FromJson(const nlohmann::json& entries, const std::string& source);
    const std::vector<RemoteVariableInfo>& RemoteVariableInfos() const { return _remoteVariableInfos; }
    std::vector<RemoteVariableInfo>& MutableInfos() { return _remoteVariableInfos; }

private:
    std::vector<RemoteVariableInfo> _remoteVariableInfos;
};
