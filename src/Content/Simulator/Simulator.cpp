/*
 * Plays a batch of game visits, each in a child process of its own, and folds their JSON reports
 * into one summary. RunSimulation queues a visit per skill and seed, gives it an empty folder, and
 * keeps a bounded number of children running through Spawn. A map from process id to visit ties an
 * exit back to its folder, and the visit's report is read once its process has ended. The
 * collected reports are sorted, summed up by Summarize and written by WriteReport, and the result
 * also decides the exit code.
 */
#include "Content/Simulator/Simulator.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "Content/Simulator/SimulationReport.h"
#include "Engine/Core/Assets.h"
#include "Engine/Core/Log.h"

// POSIX leaves it to the program to declare environ; Spawn hands it on so a visit inherits this
// process's environment.
extern char** environ;

namespace content::sim {
namespace {

// Out lies inside Dir, so emptying Dir before a visit also removes the report of an earlier run,
// which could otherwise be read as this one's.
struct Visit {
    int Seed = 1;
    float Skill = 1.0f;
    std::filesystem::path Dir;
    std::filesystem::path Out;
};

/// Every fill rate the shipped service settings name, set by the chooser.
void SetFillRates(nlohmann::json& node, const std::function<void(nlohmann::json&)>& choose) {
    if (!node.is_object()) return;
    // The chooser runs before the loop over this node's items begins, so it may write to the node
    // without disturbing an iteration. Arrays are not descended into.
    if (node.contains("fillRate")) choose(node);
    for (auto& [key, child] : node.items()) SetFillRates(child, choose);
}

/// The visit's services.json: adverts that never fill, or random fills and lengths per seed.
bool WriteAdSettings(const std::string& ads, const Visit& visit) {
    // With "local" nothing is written, so the visit's folder holds no services.json.
    if (ads == "local") return true;
    std::ifstream shipped(engine::Assets::Path("services.json"));
    // Parsing without exceptions turns a missing or malformed file into a discarded value, tested
    // next.
    nlohmann::json settings = nlohmann::json::parse(shipped, nullptr, false);
    if (settings.is_discarded()) {
        engine::Log::Error("Simulator: the shipped services.json cannot be read; adverts stay as shipped");
        return true;
    }
    // The multiplication wraps at 32 bits and spreads neighbouring seeds: 1 gives 2654435761, 2
    // gives 1013904226. Skill plays no part, so the same seed meets the same adverts at different
    // skills and the skills can be compared.
    std::mt19937 rng(static_cast<uint32_t>(visit.Seed * 2654435761u));
    SetFillRates(settings, [&](nlohmann::json& format) {
        if (ads == "none") {
            format["fillRate"] = 0.0;
            return;
        }
        format["fillRate"] = std::uniform_real_distribution<double>(0.0, 1.0)(rng);
        // A showSeconds of zero stays zero; just a positive length is replaced by a random one.
        if (format.contains("showSeconds") && format["showSeconds"].get<double>() > 0.0) {
            format["showSeconds"] = std::uniform_real_distribution<double>(1.0, 30.0)(rng);
        }
        if (format.contains("loadDelaySeconds")) {
            format["loadDelaySeconds"] = std::uniform_real_distribution<double>(0.1, 8.0)(rng);
        }
    });
    std::ofstream out(visit.Dir / "services.json");
    out << settings.dump(2);
    return static_cast<bool>(out);
}

// Starts one visit and returns at once with its process id, or -1 when the process could not be
// started. The caller has to reap the child with waitpid.
pid_t Spawn(const SimulateOptions& options, const Visit& visit) {
    std::vector<std::string> args{options.Executable.string(),
                                  "--headless",
                                  "--quiet",
                                  "--seed",
                                  std::to_string(visit.Seed),
                                  "--autoplay",
                                  fmt::format("{:g}", visit.Skill),
                                  "--data-dir",
                                  visit.Dir.string(),
                                  "--visit",
                                  visit.Out.string()};
    args.push_back("--visit-games");
    args.push_back(std::to_string(options.GamesPerVisit));
    if (options.BackgroundTrips) args.push_back("--background-trips");
    if (options.Mode) {
        args.push_back("--mode");
        args.push_back(ToString(*options.Mode));
    }
    for (const std::string& extra : options.VisitArguments) args.push_back(extra);
    // These pointers reach into the strings of args, so args must not change from here until
    // posix_spawn has returned. The closing null marks the end of the list.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A visit's own log goes beside its data, not over the progress line.
    const std::string log = (visit.Dir / "visit.log").string();
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Standard output must be redirected first: stderr is then made a copy of it, and both write
    // to the same open log. The other way round, stderr would keep the parent's output.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    // posix_spawn returns the error number itself and does not search PATH, so Executable has to
    // be a usable path.
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

}  // namespace

// Splits at commas: "0.5,1" gives 0.5 and 1. One bad item rejects the whole list, and so does an
// empty text.
std::optional<std::vector<float>> ParseSkills(const std::string& text) {
    std::vector<float> skills;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        char* end = nullptr;
        const float value = std::strtof(item.c_str(), &end);
        // An empty item, as in "0.5,,1", and trailing characters, as in "0.5x", are refused. The
        // range test is written negated so that NaN, which fails both comparisons, is refused too.
        if (item.empty() || *end != '\0' || !(value >= 0.0f && value <= 1.0f)) return std::nullopt;
        skills.push_back(value);
    }
    if (skills.empty()) return std::nullopt;
    return skills;
}

int RunSimulation(const SimulateOptions& options) {
    const std::filesystem::path work = options.ReportDir / "visits";
    std::error_code error;
    std::filesystem::create_directories(work, error);
    if (error) {
        engine::Log::Error("Simulator: cannot create '{}': {}", work.string(), error.message());
        return 1;
    }
    std::deque<Visit> queue;
    for (float skill : options.Skills) {
        for (int seed = 1; seed <= options.Visits; ++seed) {
            // The folder name carries both skill and seed, for example skill0.5-seed3, so visits
            // running side by side never share a folder.
            Visit v{seed, skill, work / fmt::format("skill{:g}-seed{}", skill, seed), {}};
            v.Out = v.Dir / "visit.json";
            // Each visit starts from a new install.
            std::filesystem::remove_all(v.Dir, error);
            std::filesystem::create_directories(v.Dir, error);
            WriteAdSettings(options.Ads, v);
            queue.push_back(v);
        }
    }
    const size_t total = queue.size();
    std::map<pid_t, Visit> running;
    std::vector<nlohmann::json> visits;
    // Counts visits that could not be started as well as those that ended badly, so reports plus
    // failures give the visits done.
    int failed = 0;
    const auto start = std::chrono::steady_clock::now();
    auto progress = [&] {
        if (!options.Progress) return;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const size_t done = visits.size() + static_cast<size_t>(failed);
        const double rate = seconds > 0.0 ? done / seconds : 0.0;
        const double left = rate > 0.0 ? (total - done) / rate : 0.0;
        std::cerr << fmt::format("\rsimulate: {}/{} visits done, {:.1f} visits/s, about {:.0f} s left   ",
                                 done, total, rate, left)
                  << std::flush;
    };
    // At least one slot is needed; with zero, no visit would start and the wait below would find
    // no child.
    const int jobs = std::max(1, options.Jobs);
    while (!queue.empty() || !running.empty()) {
        // Free slots are filled before waiting. A visit that fails to start takes no slot, so the
        // next in the queue is tried at once.
        while (!queue.empty() && static_cast<int>(running.size()) < jobs) {
            Visit v = queue.front();
            queue.pop_front();
            const pid_t pid = Spawn(options, v);
            if (pid < 0) {
                engine::Log::Error("Simulator: could not start the visit of seed {}", v.Seed);
                ++failed;
                continue;
            }
            running[pid] = v;
        }
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        // When no child is left, as after the last starts have all failed, waitpid returns -1 and
        // the loop ends.
        if (pid < 0) break;
        auto it = running.find(pid);
        if (it == running.end()) continue;
        // Copied before the erase, which destroys the map's own entry.
        const Visit v = it->second;
        running.erase(it);
        std::ifstream in(v.Out);
        nlohmann::json visit = nlohmann::json::parse(in, nullptr, false);
        // A visit counts only if it ended by itself, with exit code 0, and left a report that
        // parses. The logged status is the raw wait status, not the exit code.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || visit.is_discarded()) {
            engine::Log::Error("Simulator: the visit of seed {} at skill {:g} failed (status {}); see {}",
                               v.Seed, v.Skill, status, (v.Dir / "visit.log").string());
            ++failed;
        } else {
            visits.push_back(std::move(visit));
        }
        progress();
    }
    if (options.Progress) std::cerr << "\n";
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Reports read the same whatever order the processes finished in.
    std::sort(visits.begin(), visits.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return std::make_pair(a.value("skill", 0.0), a.value("seed", 0)) <
               std::make_pair(b.value("skill", 0.0), b.value("seed", 0));
    });
    nlohmann::json summary = Summarize(visits);
    // These fields are added before WriteReport so that the written report contains them too.
    summary["failedVisits"] = failed;
    summary["ads"] = options.Ads;
    summary["mode"] = options.Mode ? ToString(*options.Mode) : "all";
    if (!WriteReport(summary, options.ReportDir)) return 1;
    const double simulated = summary["simulatedSeconds"].get<double>();
    std::cout << fmt::format(
                     "simulate: {:.0f} s of play simulated in {:.1f} s with {} jobs ({:.0f} times real time)",
                     simulated, wall, jobs, wall > 0.0 ? simulated / wall : 0.0)
              << std::endl;
    std::cout << fmt::format("simulate: {} visits, {} games; report in {}", visits.size(),
                             summary["games"].get<int>(), (options.ReportDir / "index.html").string())
              << std::endl;
    for (const auto& [mode, m] : summary["modes"].items()) {
        for (const auto& [skill, c] : m["bySkill"].items()) {
            std::cout
                << fmt::format(
                       "  {:<22} skill {:<4} {:>4} games  win {:>5.1f} %  {:>5.1f} s  {:>6.1f} coins/game",
                       mode, skill, c["games"].get<int>(), 100.0 * c["winRate"].get<double>(),
                       c["meanSeconds"].get<double>(), c["coinsPerGame"].get<double>())
                << std::endl;
        }
    }
    for (const auto& problem : summary["ledgerProblems"])
        std::cout << "  ledger: " << problem.get<std::string>() << "\n";
    const double growth = summary["memory"]["worstGrowthKbPer100Games"].get<double>();
    std::cout << fmt::format(
                     "  coin ledger {}; {} visits failed; memory grew at most {:.0f} KB per 100 games after "
                     "the first {}",
                     summary["ledgerExact"].get<bool>() ? "exact" : "NOT exact", failed, growth,
                     summary["memory"]["afterGames"].get<int>())
              << std::endl;
    // Without a limit the memory check passes; growth exactly at the limit passes as well.
    const bool memoryOk = !options.MaxGrowthKbPer100Games || growth <= *options.MaxGrowthKbPer100Games;
    if (!memoryOk) {
        engine::Log::Error("Simulator: resident memory grew {:.0f} KB per 100 games ({}), more than {:.0f}",
                           growth, summary["memory"]["worstVisit"].get<std::string>(),
                           *options.MaxGrowthKbPer100Games);
    }
    // Zero needs three things: no failed visit, an exact coin ledger and memory growth within the
    // limit.
    return failed == 0 && summary["ledgerExact"].get<bool>() && memoryOk ? 0 : 1;
}

}  // namespace content::sim
