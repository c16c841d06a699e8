// Start-up of the whole game process, as a player sees it: from spawning the binary to the
// end of the first frame of the loading screen. The child runs a console script that waits
// for that frame and dumps the world; the clock stops when the dump arrives on its standard
// output (shutdown is not counted), and the dump must name LOADING as the active scene.
// Goal: below 300 ms. Two renderers: none (headless) and Mesa's offscreen one.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

const std::filesystem::path kWork = std::filesystem::path(FEATHER_BENCH_DIR) / "startup-run";

/// The script: the launch scene's frame opens LOADING; its first frame is the second one.
std::string Script() {
    const auto path = kWork / "first-frame.txt";
    std::ofstream(path) << "frames 2\ndump\nquit\n";
    return path.string();
}

/// Runs the game once; the seconds until the dump arrived, or a negative value on failure.
double TimeToFirstLoadingFrame(bool offscreen, std::string& error) {
    std::vector<std::string> args = {
        FEATHER_APP_PATH,          "--headless", "--seed", "1", "--quiet", "--data-dir",
        (kWork / "data").string(), "--script",   Script()};
    // A huge interval starts the offscreen renderer without writing any picture.
    if (offscreen) args.insert(args.end(), {"--screenshot-every", "1000000000"});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) {
        error = "pipe failed";
        return -1.0;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        error = std::string("cannot start ") + FEATHER_APP_PATH;
        return -1.0;
    }
    std::string seen;
    double seconds = -1.0;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        seen.append(buffer, static_cast<size_t>(n));
        if (seconds < 0.0 && seen.find("\"activeScene\"") != std::string::npos &&
            seen.find('\n') != std::string::npos) {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (seconds < 0.0)
        error = "the game printed no dump";
    else if (seen.find("\"activeScene\":\"LOADING\"") == std::string::npos)
        error = "the loading screen was not up";
    return error.empty() ? seconds : -1.0;
}

void BM_StartupToFirstLoadingFrame(benchmark::State& state) {
    const bool offscreen = state.range(0) != 0;
    std::filesystem::create_directories(kWork);
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A warm shader cache, as on a player's second launch.
    setenv("MESA_SHADER_CACHE_DIR", (kWork / "mesa-cache").c_str(), 1);
    std::string error;
    TimeToFirstLoadingFrame(offscreen, error);  // warm-up: save file, caches
    for (auto _ : state) {
        const double seconds = TimeToFirstLoadingFrame(offscreen, error);
        if (seconds < 0.0) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.SetLabel(offscreen ? "offscreen renderer" : "no renderer");
}
BENCHMARK(BM_StartupToFirstLoadingFrame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
