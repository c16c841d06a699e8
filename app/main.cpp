// feather: the game. Opens a window, or runs headless (--headless) driven by the
// automation console from a script or standard input.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "Content/Game.h"
#include "Engine/Console/Console.h"
#include "Engine/Core/Assets.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"

namespace {

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "feather";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "feather";
    }
    return std::filesystem::current_path() / "feather-data";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Feather: a chicken, six party games, and a lot of bots"};
    content::GameOptions options;
    std::string dataDir;
    std::string assetsDir;
    std::string script;
    long long frames = -1;
    bool quiet = false;
    app.add_flag("--headless", options.Headless, "Run without a window (deterministic, simulated time)");
    app.add_option("--seed", options.Seed, "Seed of the game's random numbers");
    app.add_option("--data-dir", dataDir, "Folder of the save store, service logs and service settings");
    app.add_option("--assets", assetsDir, "Folder of the game's catalogs and fonts");
    app.add_option("--frames", frames, "Stop after this many frames");
    app.add_option("--script", script, "Automation console script to run");
    app.add_flag("--offline", options.Offline, "Pretend the network is unreachable");
    app.add_option("--screenshot-every", options.ScreenshotEvery, "Write a screenshot every N frames");
    app.add_flag("--mix-sound", options.MixSound,
                 "Headless: mix the sound every frame (sources keep time either way)");
    app.add_flag("--quiet", quiet, "Log warnings and errors only");
    CLI11_PARSE(app, argc, argv);

    if (quiet) engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    if (!assetsDir.empty()) engine::Assets::SetRoot(assetsDir);
    options.DataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
    engine::Random::InitState(options.Seed);

    // A broken catalog is a broken build: say exactly what is wrong and stop cleanly.
    if (auto problem = content::ValidateCatalogs()) {
        std::cerr << "feather: " << *problem << "\n";
        return 2;
    }

    content::Game game(options);
    if (!game.Start()) return 1;

    engine::Console console;
    if (!script.empty()) {
        if (!console.LoadScript(script)) return 2;
    } else if (options.Headless && !isatty(STDIN_FILENO)) {
        console.StartReadingStdin();
    }
    const bool driven = !script.empty() || (options.Headless && !isatty(STDIN_FILENO));

    long long frame = 0;
    while (!game.QuitRequested()) {
        console.Tick();
        if (console.QuitRequested()) break;
        if (!game.RunFrame()) break;
        ++frame;
        if (frames >= 0 && frame >= frames) break;
        // Headless with nothing driving it and no frame limit would spin forever.
        if (options.Headless && frames < 0 && (!driven || console.Finished())) break;
    }
    game.Shutdown();
    return console.ErrorCount() > 0 ? 3 : 0;
}
