// feather: the game. Opens a window, or runs headless (--headless) driven by the
// automation console from a script or standard input.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "Content/Game.h"
#include "Content/Record/InputRecorder.h"
#include "Content/Simulator/Simulator.h"
#include "Content/Simulator/VisitDriver.h"
#include "Engine/Console/Console.h"
#include "Engine/Core/Assets.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "GameAsset/MiniGames/AutoPlay/AutoPlay.h"
#include "GameAsset/Other/DevTools.h"
#include "GameAsset/SO/MiniGameMode.h"

namespace {

// Tries three places in turn, and a variable that is set but empty counts as unset. With
// HOME=/home/me and no XDG_DATA_HOME the result is /home/me/.local/share/feather. The path is only
// put together here; no folder is made.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "feather";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "feather";
    }
    // This last choice depends on where the process was started, so runs from two folders keep
    // separate data.
    return std::filesystem::current_path() / "feather-data";
}

}  // namespace

// Parses the options, then either hands over to the simulator or runs one game in a frame loop.
// The exit code is 1 when the game does not start or the visit report cannot be written, 2 for a
// bad mode, skill list, catalog or script, and 3 when the console counted errors. A simulation
// returns its own code.
int main(int argc, char** argv) {
    CLI::App app{"Feather: a chicken, six party games, and a lot of bots"};
    content::GameOptions options;
    std::string dataDir;
    std::string assetsDir;
    std::string script;
    // Any negative value means no limit.
    long long frames = -1;
    bool quiet = false;
    app.add_flag("--headless", options.Headless, "Run without a window (deterministic, simulated time)");
    app.add_option("--seed", options.Seed, "Seed of the game's random numbers");
    app.add_option("--data-dir", dataDir, "Folder of the save store, service logs and service settings");
    app.add_option("--assets", assetsDir, "Folder of the game's catalogs and fonts");
    app.add_option("--frames", frames, "Stop after this many frames");
    app.add_option("--script", script, "Automation console script to run");
    app.add_flag("--offline", options.Offline, "Pretend the network is unreachable");
    std::string openNotification;
    app.add_option("--open-notification", openNotification,
                   "Start as if opened from the reminder with this content index (0, 1, ...)");
    app.add_option("--screenshot-every", options.ScreenshotEvery, "Write a screenshot every N frames");
    app.add_flag("--mix-sound", options.MixSound,
                 "Headless: mix the sound every frame (sources keep time either way)");
    app.add_flag("--quiet", quiet, "Log warnings and errors only");
    bool dev = false;
    app.add_flag("--dev", dev,
                 "Developer tools: frame counter, keypad +/- coins, W wins the game, on-screen cheat panel");
    float autoplaySkill = 1.0f;
    auto* autoplay = app.add_option("--autoplay", autoplaySkill,
                                    "Let the autoplayer play every game at this skill (0 to 1, default 1)")
                         ->expected(0, 1)
                         ->check(CLI::Range(0.0f, 1.0f));
    int simulate = 0;
    std::string mode = "all";
    std::string skills = "1";
    // hardware_concurrency may return 0 when the core count is unknown, so the default is held at
    // one job or more.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string ads = "local";
    std::string reportDir = "simulation";
    std::string visitOut;
    app.add_option("--simulate", simulate,
                   "Play N whole visits per skill headless with autoplayers, seeded 1..N")
        ->check(CLI::Range(1, 1000000));
    app.add_option("--mode", mode, "With --simulate: the mini-game every visit plays (a mode name), or all");
    app.add_option("--skill", skills, "With --simulate: the autoplayer's skill, or a list (0,0.5,1)");
    app.add_option("--jobs", jobs,
                   "With --simulate: visits played at once (processes; default the core count)")
        ->check(CLI::Range(1, 512));
    app.add_option("--ads", ads, "With --simulate: adverts none|local|random")
        ->check(CLI::IsMember({"none", "local", "random"}));
    app.add_option("--report", reportDir,
                   "With --simulate: the report's folder (report.json, charts, index.html)");
    std::string record;
    app.add_option(
        "--record", record,
        "Write every input of the run to FILE; run it as --script with the same seed to replay the run");
    int gamesPerVisit = 6;
    bool backgroundTrips = false;
    app.add_option("--games-per-visit,--visit-games", gamesPerVisit,
                   "With --simulate: games each visit plays (6)")
        ->check(CLI::Range(1, 100000));
    app.add_flag("--background-trips", backgroundTrips,
                 "With --simulate: send the app to the background and back now and then mid-game (soak)");
    bool soak = false;
    app.add_flag("--soak", soak,
                 "With --simulate: trips to the background, and fail when memory grows over 1 MB per 100 games");
    app.add_option("--visit", visitOut,
                   "Play one whole visit with the autoplayer and write what happened as JSON to FILE (what "
                   "--simulate runs in each of its processes)");
    app.footer(
        "Headless runs are driven by the automation console, one command a line, from --script FILE or standard\n"
        "input. 'echo help | feather --headless' lists every command with its usage; README.md explains them.\n"
        "In the window: the mouse is the finger, WASD or the arrows steer, space jumps, Esc pauses, F12 saves a\n"
        "screenshot; a gamepad steers with its left stick, jumps with its south button and pauses with start.");
    // The macro returns from main on --help or a bad option, so nothing below runs with half-read
    // options.
    CLI11_PARSE(app, argc, argv);

    // Stays empty for "all". It is settled before the branch below because both a simulation and a
    // single visit read it, and a mistyped name then stops either one early.
    std::optional<MiniGameMode> chosenMode;
    if (mode != "all") {
        chosenMode = MiniGameModeFromString(mode);
        if (!chosenMode) {
            std::cerr << "feather: --mode '" << mode << "' is not a mini-game mode (or all)\n";
            return 2;
        }
    }
    // This branch returns before the data folder, catalogs or Game are touched. What the visits
    // are to do has to be copied into sim; of the options handled further down, only --assets is
    // passed along.
    if (simulate > 0) {
        content::sim::SimulateOptions sim;
        sim.Visits = simulate;
        sim.Mode = chosenMode;
        const auto parsed = content::sim::ParseSkills(skills);
        if (!parsed) {
            std::cerr << "feather: --skill '" << skills << "' is not a skill from 0 to 1 or a list of them\n";
            return 2;
        }
        sim.Skills = *parsed;
        sim.Jobs = jobs;
        sim.Ads = ads;
        sim.ReportDir = reportDir;
        // On Linux this link names the running binary, so the visits use the same build however it
        // was launched.
        sim.Executable = std::filesystem::read_symlink("/proc/self/exe");
        // Made absolute so that the folder still means the same place to a process with another
        // working directory.
        if (!assetsDir.empty())
            sim.VisitArguments = {"--assets", std::filesystem::absolute(assetsDir).string()};
        // Progress is asked for only when standard error is a terminal, which keeps it out of
        // redirected logs.
        sim.Progress = isatty(STDERR_FILENO);
        sim.GamesPerVisit = gamesPerVisit;
        // --soak switches the trips on by itself and adds the growth limit: 1024 KB, the 1 MB of
        // its help text.
        sim.BackgroundTrips = backgroundTrips || soak;
        if (soak) sim.MaxGrowthKbPer100Games = 1024.0;
        return content::sim::RunSimulation(sim);
    }

    // Asks whether the option was given, since autoplaySkill starts at 1 and its value alone
    // cannot tell.
    if (autoplay->count() > 0) options.AutoPlaySkill = autoplaySkill;
    DevTools::SetEnabled(dev);
    if (!openNotification.empty()) options.OpenFromNotification = openNotification;
    if (quiet) engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    if (!assetsDir.empty()) engine::Assets::SetRoot(assetsDir);
    options.DataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
    // Seeded ahead of the catalog check and the game's construction, so both begin from the same
    // generator state for the same --seed.
    engine::Random::InitState(options.Seed);

    // A broken catalog is a broken build: say exactly what is wrong and stop cleanly.
    if (auto problem = content::ValidateCatalogs()) {
        std::cerr << "feather: " << *problem << "\n";
        return 2;
    }

    // The recording file and the headless switch must be settled before the Game is constructed
    // from these options.
    if (!record.empty()) options.RecordFile = record;
    // A visit is always simulated headless, on the simulated clock.
    if (!visitOut.empty()) options.Headless = true;
    content::Game game(options);
    if (!game.Start()) return 1;

    engine::Console console;
    if (!record.empty()) {
        // The lambda holds a reference to game, which is valid for the console's whole life
        // because game is declared first and so destroyed last. Commands the recorder does not
        // accept are left out of the recording.
        console.SetCommandListener([&game](const std::string& name, const std::string& line) {
            if (content::InputRecorder::IsRecordedCommand(name, line)) game.Recorder().Command(line);
        });
    }
    // A script wins over standard input. Input is read only when headless and piped, so a run
    // started from a terminal does not wait for typing.
    if (!script.empty()) {
        if (!console.LoadScript(script)) return 2;
    } else if (options.Headless && !isatty(STDIN_FILENO)) {
        console.StartReadingStdin();
    }
    // Must match the conditions just above. A new source of commands has to be counted here too,
    // or a headless run without --frames would end after its first frame.
    const bool driven = !script.empty() || (options.Headless && !isatty(STDIN_FILENO));

    std::optional<content::sim::VisitDriver> visit;
    if (!visitOut.empty()) {
        content::sim::VisitOptions visitOptions{options.Seed, autoplaySkill, gamesPerVisit, chosenMode};
        visitOptions.BackgroundTrips = backgroundTrips;
        visit.emplace(visitOptions);
        // A visit needs the autoplayer even without --autoplay; it then plays at the starting
        // skill of 1.
        if (!options.AutoPlaySkill) MiniGame::AutoPlay::Enable(autoplaySkill);
    }

    long long frame = 0;
    // A visit that has not ended after this much simulated time is written down as it stands:
    // ten simulated minutes a game is far more than any game and its panels take.
    const long long kLongestVisitFrames = 60LL * 600 * gamesPerVisit;
    // Within a turn the visit acts first, then the console, then the frame runs, so what both of
    // them do comes ahead of that frame.
    while (!game.QuitRequested()) {
        if (visit) {
            visit->BeforeFrame();
            // Six games give a cap of 60 * 600 * 6 = 216,000 frames, one hour at 60 frames a
            // second. A capped visit leaves by the same break as a finished one, so its report is
            // still written.
            if (visit->Done() || frame >= kLongestVisitFrames) break;
        }
        console.Tick();
        if (console.QuitRequested()) break;
        if (!game.RunFrame()) break;
        ++frame;
        // Tested after the frame has run, so --frames 0 still runs one frame and --frames 3 runs
        // three.
        if (frames >= 0 && frame >= frames) break;
        // Headless with nothing driving it and no frame limit would spin forever.
        if (options.Headless && frames < 0 && !visit && (!driven || console.Finished())) break;
    }
    if (visit) {
        std::ofstream out(visitOut);
        out << visit->Report().dump() << "\n";
        // A failed open also leaves the stream in a failed state, so this one test covers a bad
        // path as well as a failed write.
        if (!out) {
            std::cerr << "feather: cannot write the visit report '" << visitOut << "'\n";
            game.Shutdown();
            return 1;
        }
    }
    game.Shutdown();
    // Console errors do not stop the loop by themselves; they show up here, so a calling script
    // can tell that a command failed.
    return console.ErrorCount() > 0 ? 3 : 0;
}
