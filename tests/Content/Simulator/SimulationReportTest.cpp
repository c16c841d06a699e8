// The balancing report's sums over a small, known set of visits, and the coin ledger that
// catches a result paid wrongly (here, a win that paid nothing).
#include "Content/Simulator/SimulationReport.h"

#include <gtest/gtest.h>

namespace {

nlohmann::json Game(const char* mode, const char* result, double seconds, bool triple = false, int spent = 0) {
    return {{"mode", mode},      {"result", result}, {"seconds", seconds}, {"tripleClaimed", triple},
            {"spent", spent},    {"alive", {21, 20, 18}}, {"skinsOwned", 2}, {"residentKb", 40000},
            {"paid", 0}};
}

nlohmann::json Visit(int seed, double skill, std::vector<nlohmann::json> games, int coins) {
    return {{"seed", seed}, {"skill", skill}, {"ending", "complete"}, {"games", games}, {"coins", coins}};
}

TEST(SimulationReport, SumsWinRatesLengthsAndSurvivorsPerGameAndSkill) {
    const std::vector<nlohmann::json> visits{
        Visit(1, 1.0, {Game("GREEN_LIGHT_RED_LIGHT", "win", 30), Game("SUGAR_HONEYCOMB", "win", 16, true)}, 400),
        Visit(2, 1.0, {Game("GREEN_LIGHT_RED_LIGHT", "lose", 20), Game("SUGAR_HONEYCOMB", "win", 14)}, 120),
        Visit(1, 0.0, {Game("GREEN_LIGHT_RED_LIGHT", "lose", 10)}, 20),
    };
    const nlohmann::json report = content::sim::Summarize(visits);
    EXPECT_EQ(report["visits"], 3);
    EXPECT_EQ(report["games"], 5);
    const auto& light = report["modes"]["GREEN_LIGHT_RED_LIGHT"]["bySkill"];
    EXPECT_EQ(light["1"]["games"], 2);
    EXPECT_DOUBLE_EQ(light["1"]["winRate"].get<double>(), 0.5);
    EXPECT_DOUBLE_EQ(light["1"]["meanSeconds"].get<double>(), 25.0);
    EXPECT_DOUBLE_EQ(light["0"]["winRate"].get<double>(), 0.0);
    EXPECT_DOUBLE_EQ(report["modes"]["SUGAR_HONEYCOMB"]["bySkill"]["1"]["winRate"].get<double>(), 1.0);
    EXPECT_EQ(report["modes"]["GREEN_LIGHT_RED_LIGHT"]["aliveOverTime"], (nlohmann::json{21.0, 20.0, 18.0}));
    EXPECT_EQ(report["ledgerExact"], true) << report["ledgerProblems"].dump();
}

TEST(SimulationReport, TheLedgerCatchesAResultThatWasNotPaid) {
    struct Case {
        const char* Name;
        nlohmann::json Visit;
        bool Exact;
    } cases[] = {
        {"wins, a triple and a loss, all paid", Visit(1, 1, {Game("A", "win", 1), Game("A", "win", 1, true), Game("A", "lose", 1)}, 420), true},
        {"a skin bought out of the winnings", Visit(2, 1, {Game("A", "win", 1), Game("A", "win", 1, true, 300)}, 100), true},
        {"a win that paid nothing", Visit(3, 1, {Game("A", "win", 1), Game("A", "win", 1)}, 100), false},
        {"a loss paid as a win", Visit(4, 1, {Game("A", "lose", 1)}, 100), false},
        {"a game never decided pays nothing", Visit(5, 1, {Game("A", "none", 0)}, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string problem = content::sim::LedgerProblem(c.Visit);
        EXPECT_EQ(problem.empty(), c.Exact) << problem;
        EXPECT_EQ(content::sim::Summarize({c.Visit})["ledgerExact"].get<bool>(), c.Exact);
    }
    EXPECT_NE(content::sim::LedgerProblem(Visit(3, 1, {Game("A", "win", 1), Game("A", "win", 1)}, 100))
                  .find("200 coins were due, but 100 are saved"),
              std::string::npos);
}

}  // namespace
