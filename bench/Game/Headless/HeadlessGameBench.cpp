// The whole game headless, as `feather --headless` runs it: start-up, loading, the home
// screen, a game of green light, red light played through the console as a player would
// (run on green, freeze on red), its result panel, and back home. Each crowd size runs in a
// process of its own, so the figure covers everything a process does, start-up included.
//
// Prints per run: simulated seconds, wall seconds, times real time, µs per frame, the kernel's
// share (system time, page faults), the wall time of each stretch of the run, and the heap
// allocations per frame on the settled home screen and in play after its first second.
// Goals: at least 500 times real time with 20 and with 100 bots; 0 allocations per frame.
//
//   bench_headless_game            runs 20 and 100 bots
//   bench_headless_game 20 50      runs the crowds given
//   bench_headless_game --in-process 20   no child process (for profilers and heap tracers)
//   bench_headless_game --trace-allocations 20   also prints the steady frames' allocating
//       call stacks (module+offset, for addr2line -Cfie) and which frames allocated
//   bench_headless_game --home 100   stays 100 s on the home screen (whole banner cycles)
//   bench_headless_game --game TUG_OF_WAR   plays another game (its own crowd) with its
//       autoplayer instead, for that game's allocation figure (combines with the above)
#include <dlfcn.h>
#include <execinfo.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "Content/Game.h"
#include "Content/MiniGames/GreenLightRedLight/GreenLightRedLightTemplate.h"
#include "Engine/Console/Console.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/MiniGames/MiniGameController.h"

namespace {
std::atomic<uint64_t> gAllocations{0};

// --trace-allocations: where the steady frames allocate, as call stacks counted by place.
constexpr int kTraceDepth = 16;
struct TracedStack {
    void* Frames[kTraceDepth] = {};
    int Depth = 0;
    uint64_t Count = 0;
    int64_t FirstFrame = 0;  // the run's frame that first allocated here
};
constexpr size_t kTraceSlots = 512;
TracedStack gTraced[kTraceSlots];
bool gTracing = false;
bool gInTrace = false;
int64_t gFrame = 0;

void TraceAllocation() {
    if (!gTracing || gInTrace) return;
    gInTrace = true;
    void* frames[kTraceDepth + 2];
    const int depth = backtrace(frames, kTraceDepth + 2) - 2;
    size_t hash = 0;
    for (int i = 0; i < depth; ++i) hash = hash * 31 + reinterpret_cast<uintptr_t>(frames[i + 2]);
    for (size_t probe = 0; probe < kTraceSlots; ++probe) {
        TracedStack& slot = gTraced[(hash + probe) % kTraceSlots];
        if (slot.Count == 0) {
            slot.Depth = depth;
            slot.FirstFrame = gFrame;
            std::copy(frames + 2, frames + 2 + depth, slot.Frames);
        } else if (slot.Depth != depth || !std::equal(frames + 2, frames + 2 + depth, slot.Frames)) {
            continue;
        }
        ++slot.Count;
        break;
    }
    gInTrace = false;
}

/// The traced stacks, most frequent first, as "count: module+offset ..." for addr2line.
void PrintTraces() {
    std::vector<const TracedStack*> stacks;
    for (const TracedStack& s : gTraced) {
        if (s.Count) stacks.push_back(&s);
    }
    std::sort(stacks.begin(), stacks.end(), [](auto* a, auto* b) { return a->Count > b->Count; });
    for (const TracedStack* s : stacks) {
        std::fprintf(stderr, "%llu (first in frame %lld):", static_cast<unsigned long long>(s->Count),
                     static_cast<long long>(s->FirstFrame));
        for (int i = 0; i < s->Depth; ++i) {
            Dl_info info{};
            if (dladdr(s->Frames[i], &info) && info.dli_fname) {
                std::fprintf(stderr, " %s+0x%lx", info.dli_fname,
                             static_cast<unsigned long>(reinterpret_cast<uintptr_t>(s->Frames[i]) -
                                                        reinterpret_cast<uintptr_t>(info.dli_fbase) - 1));
            }
        }
        std::fprintf(stderr, "\n");
    }
}
}  // namespace

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    TraceAllocation();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    TraceAllocation();
    return std::malloc(size ? size : 1);
}
// GCC cannot see that this pair replaces the global one together with operator new above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using Clock = std::chrono::steady_clock;

/// Start-up, loading and the home screen, until the player picks the game. `--home SECONDS`
/// stays longer, to take in whole banner cycles (a refresh every 30 s).
double gHomeSeconds = 14.0;
std::vector<std::string> HomeScript() {
    return {"wait " + std::to_string(gHomeSeconds)};
}

/// Another game, played by its autoplayer to its end, with the time on the result panel.
std::vector<std::string> AutoPlayScript(const std::string& mode) {
    // The home screen's advert closed first, as a player would before reaching for the list.
    return {"ad close",
            "autoplay on",
            "play " + mode,
            "waituntil /game/started true 30",
            "waituntil /game/over true 300",
            "wait 6",
            "quit"};
}

/// The win scenario's moves, with the time on the result panel after them.
std::vector<std::string> GameScript() {
    std::vector<std::string> lines = {"play GREEN_LIGHT_RED_LIGHT", "wait 2", "keydown w", "frames 2"};
    for (int round = 0; round < 12; ++round) {
        for (const char* line : {"waitlight red", "keyup w", "waitlight green", "keydown w"})
            lines.emplace_back(line);
    }
    for (const char* line : {"keyup w", "wait 6", "quit"}) lines.emplace_back(line);
    return lines;
}

/// Frames and allocations counted over one stretch of the run.
struct Span {
    int64_t Frames = 0;
    int64_t FramesThatAllocated = 0;
    uint64_t Allocations = 0;
    double Seconds = 0.0;
    void Add(uint64_t allocations, double seconds) {
        ++Frames;
        if (allocations) ++FramesThatAllocated;
        Allocations += allocations;
        Seconds += seconds;
    }
    double AllocationsPerFrame() const {
        return Frames ? static_cast<double>(Allocations) / static_cast<double>(Frames) : 0.0;
    }
    double MicrosecondsPerFrame() const { return Frames ? Seconds * 1e6 / static_cast<double>(Frames) : 0.0; }
};

struct Figures {
    double SimulatedSeconds = 0.0;
    double WallSeconds = 0.0;
    double StartSeconds = 0.0;
    int64_t Frames = 0;
    Span Home;
    Span Play;
    int Alive = 0;
    double PeakMb = 0.0;
    // Wall time by stretch: the home screen (with loading), the game's first second (its
    // build included), steady play, and the result (with the way home and shutdown).
    double HomeWall = 0.0, GameStartWall = 0.0, PlayWall = 0.0, ResultWall = 0.0;
    // The kernel's share of the run: system CPU time and page faults taken.
    double SystemSeconds = 0.0;
    long PageFaults = 0;
};

struct Usage {
    double SystemSeconds;
    long PageFaults;
};
Usage CurrentUsage() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return {static_cast<double>(usage.ru_stime.tv_sec) + static_cast<double>(usage.ru_stime.tv_usec) * 1e-6,
            usage.ru_minflt + usage.ru_majflt};
}

/// The process's peak resident memory (VmHWM) in MB.
double PeakResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return static_cast<double>(std::stol(line.substr(6))) / 1024.0;
    }
    return -1.0;
}

MiniGameController* RunningController() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene || scene->Name() != "MINI_GAME") return nullptr;
    GamePlayManager* play = GamePlayManager::Instance();
    return play ? play->GameController() : nullptr;
}

int RunOne(int bots, Figures& out, bool trace = false, const std::string& otherGame = {}) {
    const auto begin = Clock::now();
    const Usage usageBefore = CurrentUsage();
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Random::InitState(7);
    content::GameOptions options;
    options.Headless = true;
    options.Offline = true;
    options.Seed = 7;
    options.DataDir =
        std::filesystem::temp_directory_path() / ("feather-bench-headless-" + std::to_string(getpid()));
    std::filesystem::remove_all(options.DataDir);
    content::Game game(options);
    if (!game.Start()) return 1;
    out.StartSeconds = std::chrono::duration<double>(Clock::now() - begin).count();
    // The crowd size is the template's; the bench builds the same game with more bots.
    if (otherGame.empty()) {
        engine::Templates::Register(content::greenlight::kTemplateName, [bots](engine::GameObject& root) {
            content::greenlight::BuildGreenLightRedLight(root, {bots, true});
        });
    }

    engine::Console console;
    std::ostringstream sink;
    console.SetOutput(&sink);
    for (const std::string& line : HomeScript()) console.AddLine(line);
    bool inGameScript = false;

    int homeFrames = 0;
    int playFrames = 0;
    while (!game.QuitRequested()) {
        if (!inGameScript && console.Finished()) {
            // The home stretch ends here: the scene switch starts building the game.
            inGameScript = true;
            for (const std::string& line : otherGame.empty() ? GameScript() : AutoPlayScript(otherGame))
                console.AddLine(line);
        }
        console.Tick();
        if (console.QuitRequested() || console.Finished()) break;
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        MiniGameController* controller = RunningController();
        const bool home = !inGameScript && scene && scene->Name() == "HOME";
        const bool playing = controller && controller->IsGameStart() && !controller->IsGameOver();
        homeFrames = home ? homeFrames + 1 : 0;
        playFrames = playing ? playFrames + 1 : 0;

        gTracing = trace && (homeFrames > 60 || playFrames > 60);
        gFrame = out.Frames;
        const uint64_t before = gAllocations.load(std::memory_order_relaxed);
        const auto frameBegin = Clock::now();
        if (!game.RunFrame()) break;
        const double seconds = std::chrono::duration<double>(Clock::now() - frameBegin).count();
        const uint64_t allocations = gAllocations.load(std::memory_order_relaxed) - before;
        gTracing = false;
        // Steady play: after the first second of a stretch (loading, first sounds, panels opening),
        // and not the frame the game ends in (its result, its analytics, the panels switching).
        const bool ended = playing && (!RunningController() || RunningController()->IsGameOver());
        const bool steadyHome = homeFrames > 60;
        const bool steadyPlay = playFrames > 60 && !ended;
        if (!inGameScript) {
            out.HomeWall += seconds;
        } else if (steadyPlay) {
            out.PlayWall += seconds;
        } else if (!controller || !controller->IsGameOver()) {
            out.GameStartWall += seconds;
        } else {
            out.ResultWall += seconds;
        }
        if (steadyHome) out.Home.Add(allocations, seconds);
        if (steadyPlay) out.Play.Add(allocations, seconds);
        if (trace && allocations && (steadyHome || steadyPlay)) {
            std::fprintf(stderr, "frame %lld (%s): %llu allocations\n", static_cast<long long>(out.Frames),
                         steadyHome ? "home" : "play", static_cast<unsigned long long>(allocations));
        }
        ++out.Frames;
        if (controller) out.Alive = static_cast<int>(controller->PlayersAlive().size());
    }
    out.SimulatedSeconds = static_cast<double>(out.Frames) * content::Game::kHeadlessFrameSeconds;
    out.PeakMb = PeakResidentMb();
    game.Shutdown();
    std::filesystem::remove_all(options.DataDir);
    out.WallSeconds = std::chrono::duration<double>(Clock::now() - begin).count();
    out.ResultWall +=
        out.WallSeconds - out.StartSeconds - out.HomeWall - out.GameStartWall - out.PlayWall - out.ResultWall;
    const Usage usageAfter = CurrentUsage();
    out.SystemSeconds = usageAfter.SystemSeconds - usageBefore.SystemSeconds;
    out.PageFaults = usageAfter.PageFaults - usageBefore.PageFaults;
    return console.ErrorCount() > 0 ? 3 : 0;
}

void Print(int bots, const Figures& f, const std::string& game = {}) {
    const double frameSeconds = content::Game::kHeadlessFrameSeconds;
    auto times = [frameSeconds](double us) { return us > 0.0 ? frameSeconds * 1e6 / us : 0.0; };
    const double usPerFrame = f.WallSeconds * 1e6 / static_cast<double>(f.Frames);
    char label[64];
    if (game.empty()) {
        std::snprintf(label, sizeof label, "green light, %3d bots", bots);
    } else {
        std::snprintf(label, sizeof label, "%s, autoplayed", game.c_str());
    }
    std::printf(
        "%s: whole process %.1f s simulated in %.3f s = %.0fx real time, %.1f us/frame "
        "(start-up %.3f s); %lld frames, %d players alive at the end; peak %.0f MB; "
        "kernel %.3f s, %ld page faults\n",
        label, f.SimulatedSeconds, f.WallSeconds, f.SimulatedSeconds / f.WallSeconds, usPerFrame,
        f.StartSeconds, static_cast<long long>(f.Frames), f.Alive, f.PeakMb, f.SystemSeconds, f.PageFaults);
    auto span = [&](const char* name, const Span& s) {
        std::printf(
            "  %s %.1f us/frame = %.0fx real time, %.2f allocations/frame, %lld of %lld frames allocated\n",
            name, s.MicrosecondsPerFrame(), times(s.MicrosecondsPerFrame()), s.AllocationsPerFrame(),
            static_cast<long long>(s.FramesThatAllocated), static_cast<long long>(s.Frames));
    };
    std::printf(
        "  wall by stretch: start-up %.1f ms, home %.1f ms, game start %.1f ms, play %.1f ms, "
        "result and shutdown %.1f ms\n",
        f.StartSeconds * 1e3, f.HomeWall * 1e3, f.GameStartWall * 1e3, f.PlayWall * 1e3, f.ResultWall * 1e3);
    span("home screen (settled):", f.Home);
    span("in play (after 1 s):  ", f.Play);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> crowds;
    bool inProcess = false;
    bool trace = false;
    std::string game;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--game" && i + 1 < argc) {
            game = argv[++i];
            inProcess = true;
        } else if (std::string(argv[i]) == "--trace-allocations") {
            inProcess = trace = true;
        } else if (std::string(argv[i]) == "--home" && i + 1 < argc) {
            gHomeSeconds = std::atof(argv[++i]);
        } else if (std::string(argv[i]) == "--in-process") {
            inProcess = true;
        } else {
            crowds.push_back(std::atoi(argv[i]));
        }
    }
    if (crowds.empty()) crowds = {20, 100};
    if (inProcess) {
        Figures figures;
        const int rc = RunOne(crowds.front(), figures, trace, game);
        Print(crowds.front(), figures, game);
        if (trace) PrintTraces();
        return rc;
    }
    int failures = 0;
    for (int bots : crowds) {
        int fds[2];
        if (pipe(fds) != 0) return 1;
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            Figures figures;
            const int rc = RunOne(bots, figures);
            if (write(fds[1], &figures, sizeof figures) != static_cast<ssize_t>(sizeof figures)) _exit(1);
            _exit(rc);
        }
        close(fds[1]);
        Figures figures;
        const bool read = ::read(fds[0], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "green light, %d bots: the run failed (status %d)\n", bots, status);
            ++failures;
            continue;
        }
        Print(bots, figures);
    }
    return failures ? 1 : 0;
}
