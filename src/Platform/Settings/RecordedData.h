// What the local services have recorded on this machine, read back for the player: every
// analytics event and user property and every attribution event, each in plain words with
// its parameters, newest first; and the deletion of those records. Each file holds several
// runs of the game one after another, each run's times counting from its own start, so the
// files are lined up run by run from their newest end.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

struct ServiceSettings;

struct RecordedEntry {
    /// Who would receive it: "Analytics" or "Attribution".
    std::string Service;
    /// What it is, in plain words: "Event level_start", "User property level set to 1".
    std::string What;
    /// The parameters as "name: value" pairs joined by commas; empty when there are none.
    std::string Details;
    /// 0 for the latest run of the game, 1 for the one before, ...
    int RunsAgo = 0;
    /// Seconds after the start of its run.
    double Time = 0.0;
};

class RecordedData {
public:
    /// The record files of these settings inside dataDir, in a fixed order.
    static std::vector<std::filesystem::path> Files(const std::filesystem::path& dataDir,
                                                    const ServiceSettings& settings);
    /// Every entry of the files, newest first. Missing files are empty; lines that are not
    /// JSON are skipped.
    static std::vector<RecordedEntry> Read(const std::filesystem::path& dataDir,
                                           const ServiceSettings& settings);
    /// One line as the data page shows it.
    static std::string Describe(const RecordedEntry& entry);
    /// Removes the record files; false (logged, naming the file) when one could not be removed.
    static bool Delete(const std::filesystem::path& dataDir, const ServiceSettings& settings);

    /// One line of one service's file in plain words (exposed for tests).
    static RecordedEntry FromLine(const std::string& service, const nlohmann::json& line);
};

}  // namespace platform
