/*
 * Turns the JSON records of simulated visits into a balance report. Summarize folds the visits
 * into one summary: results by mode and skill, the pace of skin unlocks, memory growth, and the
 * visits whose coins do not add up or that did not complete. WriteReport saves that summary as
 * report.json, lets WriteCharts draw pictures from it through gnuplot, and then writes index.html
 * from the same numbers. The stages are tied together by field names alone, so a key renamed in
 * Summarize must be renamed in both writers. Nothing is kept between calls.
 */
#include "Content/Simulator/SimulationReport.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>

#include "Engine/Core/Log.h"

// POSIX leaves it to the program to declare this variable; it is passed on so that the child runs
// with this process's environment.
extern char** environ;

namespace content::sim {
namespace {

// The pay rules restated for the ledger check. They must follow the game's own pay, or visits with
// correct balances will be reported as problems.
constexpr int kWinPay = 100;
constexpr int kLosePay = 20;
// Width of a histogram bin in seconds. The lengths chart draws boxes 8 wide, which leaves a gap of
// 2 between neighbours, so change the two together.
constexpr double kLengthBin = 10.0;
// Games at the start of a visit that the memory fit leaves out: indices 0 to 24.
constexpr size_t kSettleGames = 25;

// Gives 1.0 as "1" and 0.5 as "0.5". The text is a map key, a column name and part of a file name,
// so skills that agree to six significant digits share one cell, and the order of skills is that
// of text, not of numbers.
std::string SkillKey(double skill) {
    return fmt::format("{:g}", skill);
}

// Running totals for one mode at one skill. Seconds and Paid are sums, divided only when the
// summary is written; the single lengths are kept because a median cannot be had from a sum.
struct Cell {
    int Games = 0, Wins = 0, Losses = 0, Unfinished = 0;
    double Seconds = 0.0;
    long Paid = 0;
    std::vector<double> Lengths;
};

// Takes a copy, so sorting does not disturb the caller's list. An even count averages the middle
// two: 10, 20, 30, 40 gives 25. An empty list gives 0.
double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

/// Runs a program with arguments (no shell); its exit code, or -1 when it cannot start.
int RunProgram(const std::vector<std::string>& args) {
    // The pointers lead into the strings of args, which outlive the call. The list must hold at
    // least the program's name, as argv[0] is what gets started.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // The argument array has to end in a null pointer; that is how the child finds its end.
    argv.push_back(nullptr);
    pid_t pid = 0;
    // This call returns an error number directly rather than -1, hence the test against 0. The p
    // variant looks the program up on PATH.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    // A child ended by a signal has no exit code, so that case gives -1 as well.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HasGnuplot() {
    for (const char* dir : {"/usr/bin/gnuplot", "/usr/local/bin/gnuplot"}) {
        // Asks whether this process may execute the file, so one that is there without that
        // permission does not count.
        if (access(dir, X_OK) == 0) return true;
    }
    return false;
}

}  // namespace

// A tripled win is worth 300, a plain win 100 and a loss 20; the triple flag has no effect on a
// loss. Any other result, or none, is worth 0.
int ExpectedPay(const nlohmann::json& game) {
    const std::string result = game.value("result", "none");
    if (result == "win") return game.value("tripleClaimed", false) ? 3 * kWinPay : kWinPay;
    if (result == "lose") return kLosePay;
    return 0;
}

// Returns an empty string when the balance fits. The due amount is worked out from the results,
// not from the recorded "paid" fields, and assumes the visit began with no coins. A tripled win
// and a loss with 150 spent must leave 300 + 20 - 150 = 170.
std::string LedgerProblem(const nlohmann::json& visit) {
    long expected = 0, spent = 0;
    for (const nlohmann::json& game : visit.value("games", nlohmann::json::array())) {
        expected += ExpectedPay(game);
        spent += game.value("spent", 0);
    }
    const long balance = visit.value("coins", 0);
    if (expected - spent == balance) return {};
    return fmt::format(
        "seed {} at skill {}: results paid {} and skins cost {}, so {} coins were due, but {} are saved",
        visit.value("seed", 0), visit.value("skill", 0.0), expected, spent, expected - spent, balance);
}

nlohmann::json Summarize(const std::vector<nlohmann::json>& visits) {
    std::map<std::string, std::map<std::string, Cell>> cells;               // mode -> skill -> cell
    // Each sum travels with its own count, because games last unequal times and visits hold
    // unequal numbers of games.
    std::map<std::string, std::vector<std::pair<double, int>>> aliveSums;   // mode -> per second (sum, n)
    std::map<std::string, std::vector<std::pair<double, int>>> unlockPace;  // skill -> per game index
    std::vector<std::string> ledger, endings;
    int games = 0;
    double simulated = 0.0;
    double worstGrowth = 0.0;
    std::string worstGrowthVisit;
    for (const nlohmann::json& visit : visits) {
        // Memory that keeps growing once a process has settled: the least-squares slope of
        // resident memory over the games from the 25th on, so one noisy reading weighs little.
        const auto& played = visit.value("games", nlohmann::json::array());
        // At least 27 games are needed: they give the points 25 and 26, the fewest that a line can
        // be fitted through.
        if (played.size() > kSettleGames + 1) {
            double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
            for (size_t i = kSettleGames; i < played.size(); ++i) {
                const double x = static_cast<double>(i), y = played[i].value("residentKb", 0.0);
                n += 1;
                sx += x;
                sy += y;
                sxx += x * x;
                sxy += x * y;
            }
            const double denominator = n * sxx - sx * sx;
            // Slope in KB per game, scaled to 100 games. Readings of 1000 at game 25 and 1003 at
            // game 26 give a denominator of 2 * 1301 - 51 * 51 = 1 and a numerator of 2 * 51078 -
            // 51 * 2003 = 3, so 300 KB per 100 games.
            const double per100 = denominator > 0.0 ? 100.0 * (n * sxy - sx * sy) / denominator : 0.0;
            // The worst value starts at 0, so level or shrinking memory is never recorded, and the
            // visit's name stays empty if no visit grew.
            if (per100 > worstGrowth) {
                worstGrowth = per100;
                worstGrowthVisit = fmt::format("seed {} at skill {}", visit.value("seed", 0), visit.value("skill", 0.0));
            }
        }
        const std::string skill = SkillKey(visit.value("skill", 1.0));
        // A visit that ended early is listed, but its games still count in all the figures below.
        if (visit.value("ending", "") != "complete") {
            endings.push_back(fmt::format("seed {} at skill {}: {}", visit.value("seed", 0), skill,
                                          visit.value("ending", "unknown")));
        }
        if (std::string problem = LedgerProblem(visit); !problem.empty()) ledger.push_back(problem);
        simulated += visit.value("simulatedSeconds", 0.0);
        // Position of the game within its visit, starting over for each one; the unlock pace is
        // averaged by this position.
        int index = 0;
        for (const nlohmann::json& game : visit.value("games", nlohmann::json::array())) {
            ++games;
            const std::string mode = game.value("mode", "NONE");
            Cell& cell = cells[mode][skill];
            ++cell.Games;
            const std::string result = game.value("result", "none");
            if (result == "win")
                ++cell.Wins;
            else if (result == "lose")
                ++cell.Losses;
            else
                ++cell.Unfinished;
            const double seconds = game.value("seconds", 0.0);
            cell.Seconds += seconds;
            cell.Lengths.push_back(seconds);
            cell.Paid += game.value("paid", 0);
            auto& alive = aliveSums[mode];
            const auto samples = game.value("alive", std::vector<int>{});
            // Only ever grows, and new entries start as a zero sum with a zero count.
            if (alive.size() < samples.size()) alive.resize(samples.size());
            // A game adds only to the seconds it reached. Samples of 10, 8 from one game and 6
            // from another give means of 8 and 8: the second value rests on the longer game alone,
            // so the tail of the curve describes long games.
            for (size_t t = 0; t < samples.size(); ++t) {
                alive[t].first += samples[t];
                ++alive[t].second;
            }
            auto& pace = unlockPace[skill];
            if (pace.size() <= static_cast<size_t>(index)) pace.resize(static_cast<size_t>(index) + 1);
            pace[static_cast<size_t>(index)].first += game.value("skinsOwned", 0);
            ++pace[static_cast<size_t>(index)].second;
            ++index;
        }
    }
    nlohmann::json modes = nlohmann::json::object();
    for (auto& [mode, bySkill] : cells) {
        nlohmann::json m = nlohmann::json::object();
        for (auto& [skill, c] : bySkill) {
            std::map<int, int> histogram;
            // A game of 27.3 s falls into bin 2, reported as starting at 20. Bins that no game
            // fell into are absent rather than zero.
            for (double l : c.Lengths) ++histogram[static_cast<int>(std::floor(l / kLengthBin))];
            nlohmann::json bins = nlohmann::json::array();
            for (auto [bin, count] : histogram)
                bins.push_back({{"from", bin * kLengthBin}, {"games", count}});
            // Unfinished games stay in the divisor: 3 wins, 1 loss and 1 unfinished make a win
            // rate of 0.6. Coins per game uses the recorded pay, unlike the ledger check.
            m[skill] = {{"games", c.Games},
                        {"wins", c.Wins},
                        {"losses", c.Losses},
                        {"unfinished", c.Unfinished},
                        {"winRate", c.Games ? static_cast<double>(c.Wins) / c.Games : 0.0},
                        {"meanSeconds", c.Games ? c.Seconds / c.Games : 0.0},
                        {"medianSeconds", Median(c.Lengths)},
                        {"lengths", bins},
                        {"coinsPerGame", c.Games ? static_cast<double>(c.Paid) / c.Games : 0.0}};
        }
        nlohmann::json alive = nlohmann::json::array();
        // One curve per mode, with all skills mixed; the unlock pace below is the reverse, one
        // line per skill with all modes mixed.
        for (auto [sum, n] : aliveSums[mode]) alive.push_back(n ? sum / n : 0.0);
        modes[mode] = {{"bySkill", m}, {"aliveOverTime", alive}};
    }
    nlohmann::json pace = nlohmann::json::object();
    for (auto& [skill, perGame] : unlockPace) {
        nlohmann::json line = nlohmann::json::array();
        for (auto [sum, n] : perGame) line.push_back(n ? sum / n : 0.0);
        pace[skill] = line;
    }
    // The JSON library reads a list of pairs that each begin with a string as an object, so every
    // entry here must keep that shape. The ledger counts as exact when no visit raised a problem,
    // which includes a run with no visits.
    return {{"visits", visits.size()},
            {"games", games},
            {"modes", modes},
            {"skinsOwnedAfterGame", pace},
            {"ledgerExact", ledger.empty()},
            {"ledgerProblems", ledger},
            {"unfinishedVisits", endings},
            {"simulatedSeconds", simulated},
            {"memory",
             {{"worstGrowthKbPer100Games", worstGrowth},
              {"worstVisit", worstGrowthVisit},
              {"afterGames", kSettleGames}}}};
}

namespace {

/// Writes the charts' data files and one gnuplot script; runs it when gnuplot is there.
std::vector<std::string> WriteCharts(const nlohmann::json& summary, const std::filesystem::path& dir) {
    // Looking up a key with [] in a const JSON object requires the key to exist, so the summary
    // must have the full shape that Summarize gives it.
    const nlohmann::json& modes = summary["modes"];
    // The skills of all modes together, so that every row of a table has the same columns.
    std::set<std::string> skills;
    for (const auto& [mode, m] : modes.items()) {
        for (const auto& [skill, cell] : m["bySkill"].items()) skills.insert(skill);
    }
    // One row a game, one column a skill: what the clustered bar charts read.
    auto writeTable = [&](const char* file, const char* field) {
        std::ofstream f(dir / file);
        f << "mode";
        for (const auto& s : skills) f << " skill_" << s;
        f << "\n";
        for (const auto& [mode, m] : modes.items()) {
            f << mode;
            // A mode never played at some skill gets 0 to keep the columns in line; on the chart
            // it looks the same as a real zero.
            for (const auto& s : skills)
                f << " " << (m["bySkill"].contains(s) ? m["bySkill"][s][field].get<double>() : 0.0);
            f << "\n";
        }
    };
    writeTable("winrate.dat", "winRate");
    writeTable("coins.dat", "coinsPerGame");
    std::vector<std::string> modeNames;
    for (const auto& [mode, m] : modes.items()) {
        modeNames.push_back(mode);
        std::ofstream alive(dir / fmt::format("alive-{}.dat", mode));
        int t = 0;
        for (const auto& v : m["aliveOverTime"]) alive << t++ << " " << v.get<double>() << "\n";
        std::ofstream lengths(dir / fmt::format("lengths-{}.dat", mode));
        std::map<double, int> all;
        for (const auto& [skill, cell] : m["bySkill"].items()) {
            // Adds up the bins of all skills by their start, since the lengths chart has one
            // series per mode.
            for (const auto& bin : cell["lengths"]) all[bin["from"].get<double>()] += bin["games"].get<int>();
        }
        // Boxes are drawn around their x value, so the bin that starts at 20 is placed at 25.
        for (auto [from, n] : all) lengths << from + 0.5 * kLengthBin << " " << n << "\n";
    }
    for (const auto& [skill, line] : summary["skinsOwnedAfterGame"].items()) {
        std::ofstream f(dir / fmt::format("unlocks-{}.dat", skill));
        // Entry 0 holds the skins owned after the first game, so the axis starts at 1.
        int g = 1;
        for (const auto& v : line) f << g++ << " " << v.get<double>() << "\n";
    }
    std::ofstream gp(dir / "charts.gp");
    // Enhanced text would turn the underscores in names such as "skill_1" into subscripts, so it
    // is switched off.
    gp << "set terminal pngcairo noenhanced size 900,520 font 'DejaVu Sans,11'\nset grid ytics\nset key "
          "outside right\n"
          "set style data histograms\nset style histogram clustered gap 1\nset style fill solid 0.85 border "
          "-1\n"
          "set xtics rotate by -25\n";
    // Column 1 holds the mode names used as tick labels and the skills start at column 2, so three
    // skills make the loop run from 2 to 4.
    gp << "set output 'winrate.png'\nset title 'Win rate by game and autoplayer skill'\nset yrange [0:1]\n"
          "plot for [i=2:"
       << skills.size() + 1 << "] 'winrate.dat' using i:xtic(1) title columnheader(i)\n";
    // Settings in the script last until replaced: this range must follow the win rate's fixed 0 to
    // 1, and the charts after it inherit the open top.
    gp << "set output 'coins.png'\nset title 'Coins paid per game'\nset yrange [0:*]\n"
          "plot for [i=2:"
       << skills.size() + 1 << "] 'coins.dat' using i:xtic(1) title columnheader(i)\n";
    // Ends the histogram style of the first two charts; the line and box charts below would
    // otherwise be drawn as clusters.
    gp << "set style data linespoints\nset xtics norotate\n";
    gp << "set output 'alive.png'\nset title 'Characters still in play'\nset xlabel 'seconds of play'\n"
          "set ylabel 'characters (mean)'\nplot ";
    for (size_t i = 0; i < modeNames.size(); ++i)
        gp << (i ? ", " : "") << "'alive-" << modeNames[i] << ".dat' using 1:2 with lines lw 2 title '"
           << modeNames[i] << "'";
    gp << "\nset output 'lengths.png'\nset title 'How long games last'\nset xlabel 'seconds'\nset ylabel "
          "'games'\n"
          "set boxwidth 8\nplot ";
    for (size_t i = 0; i < modeNames.size(); ++i)
        gp << (i ? ", " : "") << "'lengths-" << modeNames[i] << ".dat' using 1:2 with boxes title '"
           << modeNames[i] << "'";
    gp << "\nset output 'unlocks.png'\nset title 'Skin unlock pace'\nset xlabel 'games played in the visit'\n"
          "set ylabel 'skins owned (mean)'\nplot ";
    size_t i = 0;
    for (const auto& [skill, line] : summary["skinsOwnedAfterGame"].items())
        gp << (i++ ? ", " : "") << "'unlocks-" << skill << ".dat' using 1:2 lw 2 title 'skill " << skill
           << "'";
    gp << "\n";
    // Puts the buffered script on disk before gnuplot reads it. The data files were closed as
    // their streams went out of scope.
    gp.close();
    // The script and its data files are already written and stay in the folder, so the charts can
    // still be drawn by hand.
    if (!HasGnuplot()) {
        engine::Log::Warning("Simulator: gnuplot is not installed; the report has its numbers but no charts");
        return {};
    }
    // gnuplot writes its pictures beside the script; run it from there without a shell.
    const std::filesystem::path previous = std::filesystem::current_path();
    // The working directory belongs to the whole process, so other threads must not rely on
    // relative paths until it is restored.
    std::filesystem::current_path(dir);
    const int code = RunProgram({"gnuplot", "charts.gp"});
    // Restored before the result is looked at, so both outcomes leave it as it was. When dir is
    // relative, WriteReport's opening of index.html depends on this.
    std::filesystem::current_path(previous);
    if (code != 0) {
        engine::Log::Error("Simulator: gnuplot failed on {} (exit {}); the charts are missing",
                           (dir / "charts.gp").string(), code);
        return {};
    }
    // These names must match the script's output lines; their order here is the order of the
    // pictures on the page.
    return {"winrate.png", "lengths.png", "alive.png", "coins.png", "unlocks.png"};
}

// Works through the input one character at a time, so the ampersands it writes are not escaped
// again. Quotes pass unchanged, which suits text between tags but not attribute values.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

// Returns false when the folder or report.json cannot be made. Missing charts do not count as
// failure: the page is then written without pictures.
bool WriteReport(const nlohmann::json& summary, const std::filesystem::path& dir) {
    std::error_code error;
    // The error_code form reports failure without throwing, and a folder that already exists is no
    // error.
    std::filesystem::create_directories(dir, error);
    std::ofstream json(dir / "report.json");
    if (error || !json) {
        engine::Log::Error("Simulator: cannot write the report into '{}'", dir.string());
        return false;
    }
    json << summary.dump(2) << "\n";
    // Closed before charting, so the numbers are handed to the system whatever becomes of gnuplot.
    json.close();
    const std::vector<std::string> charts = WriteCharts(summary, dir);
    std::ofstream html(dir / "index.html");
    html << "<!doctype html><html><head><meta charset='utf-8'><title>Feather balance report</title>"
            "<style>body{font-family:sans-serif;margin:2em;color:#222}table{border-collapse:collapse}"
            "td,th{border:1px solid #bbb;padding:4px 10px;text-align:right}th{background:#f3efe2}"
            "img{max-width:900px;display:block;margin:1em 0}</style></head><body>\n";
    html << "<h1>Feather balance report</h1><p>" << summary["visits"] << " visits, " << summary["games"]
         << " games. Coin ledger: " << (summary["ledgerExact"].get<bool>() ? "exact" : "<b>NOT exact</b>")
         << ".</p>\n";
    html << "<table><tr><th>game</th><th>skill</th><th>games</th><th>win rate</th><th>mean s</th>"
            "<th>median s</th><th>coins/game</th></tr>\n";
    for (const auto& [mode, m] : summary["modes"].items()) {
        for (const auto& [skill, c] : m["bySkill"].items()) {
            // The win rate is stored as a fraction and shown as a whole percentage: 0.4 becomes
            // "40 %".
            html << fmt::format(
                "<tr><td style='text-align:left'>{}</td><td>{}</td><td>{}</td><td>{:.0f} %</td>"
                "<td>{:.1f}</td><td>{:.1f}</td><td>{:.1f}</td></tr>\n",
                Escape(mode), Escape(skill), c["games"].get<int>(), 100.0 * c["winRate"].get<double>(),
                c["meanSeconds"].get<double>(), c["medianSeconds"].get<double>(),
                c["coinsPerGame"].get<double>());
        }
    }
    html << "</table>\n";
    // The names are fixed ones from WriteCharts, so they need no escaping, and they work as
    // relative links because the page lies in the same folder.
    for (const std::string& chart : charts) html << "<img src='" << chart << "' alt='" << chart << "'>\n";
    for (const auto& problem : summary["ledgerProblems"])
        html << "<p>Ledger: " << Escape(problem.get<std::string>()) << "</p>\n";
    // These lines carry the ending text from the visit records, so they are escaped before they go
    // into the page.
    for (const auto& visit : summary["unfinishedVisits"])
        html << "<p>Unfinished: " << Escape(visit.get<std::string>()) << "</p>\n";
    html << "</body></html>\n";
    return true;
}

}  // namespace content::sim
