// A remote-configuration answer from the network: parsed into values, and each value taken
// as every kind a variable can have.
#include "Engine/Save/SaveStore.h"
#include "FuzzSupport.h"
#include "Korvo3rd/Firebase/RemoteVariableInfo.h"
#include "Platform/RemoteConfig/IRemoteConfig.h"
#include "Platform/RemoteConfig/LocalRemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::QuietLog();
    std::string error;
    const auto values = platform::ParseRemoteValues(fuzzing::Text(data, size), error);
    if (!values) return 0;
    for (const auto& [key, text] : *values) {
        const platform::ConfigValue value{text};
        for (auto kind :
             {RemoteVariableInfo::EnumVariable::BooleanValue, RemoteVariableInfo::EnumVariable::DoubleValue,
              RemoteVariableInfo::EnumVariable::LongValue, RemoteVariableInfo::EnumVariable::StringValue}) {
            RemoteVariableInfo info;
            info.TypeVariable = kind;
            info.SetValue(value);
            info.GetValue();
        }
    }
    return 0;
}
