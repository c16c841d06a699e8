// Script lines as the console reads them: split into words and run through the engine's own
// commands (waits, keys, touches) for a few frames. Lines that write files are left out.
#include <sstream>

#include "Engine/Console/Console.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::QuietLog();
    static engine::Runtime* runtime = [] {
        auto* rt = new engine::Runtime();
        engine::Input::SetScreenSize({720, 1280});
        return rt;
    }();
    engine::Console console;
    std::ostringstream out;
    console.SetOutput(&out);
    std::istringstream lines(fuzzing::Text(data, size));
    std::string line;
    while (std::getline(lines, line)) {
        const engine::Console::Args words = engine::Console::Split(line);
        if (!words.empty() && words[0] == "dump") continue;
        console.AddLine(line);
    }
    for (int frame = 0; frame < 8 && !console.Finished() && !console.QuitRequested(); ++frame) {
        console.Tick();
        runtime->Step(1.0f / 60.0f);
    }
    return 0;
}
