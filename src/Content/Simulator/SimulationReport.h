// The balancing report: the visits the simulator played, summed up per mode and skill (win
// rate, game lengths, characters in play over time, coins per game, the skin unlock pace),
// the coin ledger of every visit checked, and the pictures and page a designer reads.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace content::sim {

/// What a result should pay: 100 for a win (300 with the claimed triple bonus), 20 for a loss.
int ExpectedPay(const nlohmann::json& game);

/// The coins a visit should end with (every payment minus every purchase) against its saved
/// balance; empty when they agree, else what is wrong.
std::string LedgerProblem(const nlohmann::json& visit);

/// Sums up the visits (each a VisitDriver report).
nlohmann::json Summarize(const std::vector<nlohmann::json>& visits);

/// Writes report.json, the charts (through gnuplot when it is installed) and index.html.
/// Returns false, logged, when the folder cannot be written.
bool WriteReport(const nlohmann::json& summary, const std::filesystem::path& dir);

}  // namespace content::sim
