// The balancing simulator's conductor: plays N visits per skill, each in a headless process
// of its own (seeded 1..N), as many at once as --jobs says, with the adverts as asked
// (none fill, the local services' settings, or random outcomes), shows its progress, and
// writes the report.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "GameAsset/SO/MiniGameMode.h"

namespace content::sim {

struct SimulateOptions {
    int Visits = 10;
    std::optional<MiniGameMode> Mode;
    std::vector<float> Skills{1.0f};
    int Jobs = 1;
    /// "none", "local" or "random".
    std::string Ads = "local";
    std::filesystem::path ReportDir = "simulation";
    /// The game's own executable, run once per visit.
    std::filesystem::path Executable;
    /// Extra arguments every visit process gets (the assets folder).
    std::vector<std::string> VisitArguments;
    bool Progress = true;
    /// Games each visit plays.
    int GamesPerVisit = 6;
    /// Soak: the app goes to the background and back now and then mid-game.
    bool BackgroundTrips = false;
    /// Soak: resident memory may grow at most this much per 100 games once settled.
    std::optional<double> MaxGrowthKbPer100Games;
};

/// Parses "--skill" values: one number or a comma-separated list, each in [0, 1].
std::optional<std::vector<float>> ParseSkills(const std::string& text);

/// Runs the simulation; 0 when every visit finished and the ledger is exact.
int RunSimulation(const SimulateOptions& options);

}  // namespace content::sim
