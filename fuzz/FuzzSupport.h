// What every fuzz target shares: the entry point libFuzzer calls, and a one-time set-up that
// silences the log on standard error (each bad input logs its error; writing millions of
// them would measure the terminal, not the parser).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Engine/Core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzzing {

inline void QuietLog() {
    static const bool quiet = [] {
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
}

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzzing
