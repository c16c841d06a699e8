// Remote values out of range for their kind (1e300 or NaN for a 64-bit integer, infinity
// for a double) have no value to convert to; converting them was undefined behaviour. They
// are refused with an error naming the variable, and the value held before stays.
#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Engine/Save/SaveStore.h"
#include "Korvo3rd/Firebase/RemoteVariableInfo.h"
#include "Platform/RemoteConfig/IRemoteConfig.h"

namespace {

TEST(RemoteValueRange, NumbersOutsideTheirKindAreRefusedAndTheValueStays) {
    engine::SaveStore::OpenInMemory();
    struct Case {
        const char* Text;
        RemoteVariableInfo::EnumVariable Kind;
        bool Accepted;
        RemoteValue After;
    } cases[] = {
        {"300", RemoteVariableInfo::EnumVariable::LongValue, true, int64_t{300}},
        {"2.5e3", RemoteVariableInfo::EnumVariable::LongValue, true, int64_t{2500}},
        {"1e300", RemoteVariableInfo::EnumVariable::LongValue, false, int64_t{7}},
        {"nan", RemoteVariableInfo::EnumVariable::LongValue, false, int64_t{7}},
        {"-inf", RemoteVariableInfo::EnumVariable::LongValue, false, int64_t{7}},
        {"9223372036854775808", RemoteVariableInfo::EnumVariable::LongValue, false, int64_t{7}},
        {"0.25", RemoteVariableInfo::EnumVariable::DoubleValue, true, 0.25},
        {"1e999", RemoteVariableInfo::EnumVariable::DoubleValue, false, 0.5},
        {"NaN", RemoteVariableInfo::EnumVariable::DoubleValue, false, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        RemoteVariableInfo info;
        info.Type = EnumRemoteVarible::open_ad_on_off;
        info.TypeVariable = c.Kind;
        info.SetValue(
            platform::ConfigValue{c.Kind == RemoteVariableInfo::EnumVariable::LongValue ? "7" : "0.5"});
        engine::LogCapture log;
        info.SetValue(platform::ConfigValue{c.Text});
        EXPECT_EQ(info.GetValue(), c.After);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "open_ad_on_off"), !c.Accepted);
    }
    // The plain conversions, as the service gives them, never convert out of range either.
    EXPECT_EQ(platform::ConfigValue{"1e300"}.LongValue(), 0);
    EXPECT_EQ(platform::ConfigValue{"nan"}.DoubleValue(), 0.0);
}

}  // namespace
