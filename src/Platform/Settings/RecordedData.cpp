/*
 * Turns the event files of the analytics and attribution services into a list of plain entries.
 * Read takes the paths from Files, has JsonLinesFile parse them, converts each object with
 * FromLine, numbers the runs within each file and then sorts both files together. Describe formats
 * one finished entry, and Delete removes the same paths that Read would open. Nothing is kept
 * between calls, so each Read goes to the disk again and shows what is there at that moment.
 */
#include "Platform/Settings/RecordedData.h"

#include <fmt/format.h>

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Platform/Settings/JsonLinesFile.h"
#include "Platform/Settings/ServiceSettings.h"

namespace platform {
namespace {

// Strings are taken out directly because dump would put quotes around them. Floats keep at most
// six significant digits, so 0.5 stays 0.5 and 1234567.0 becomes 1.23457e+06. Whole numbers,
// booleans, null and nested values appear as their JSON text.
std::string ValueText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_float()) return fmt::format("{:g}", value.get<double>());
    return value.dump();
}

// The JSON object keeps its keys sorted, so the pairs come out by name and not in the order
// written: level 3 and coins 1.5 give "coins: 1.5, level: 3". A value that is not an object gives
// empty text.
std::string Pairs(const nlohmann::json& object, const std::vector<std::string>& skip = {}) {
    std::string text;
    if (!object.is_object()) return text;
    for (const auto& [name, value] : object.items()) {
        if (std::find(skip.begin(), skip.end(), name) != skip.end()) continue;
        if (!text.empty()) text += ", ";
        text += name + ": " + ValueText(value);
    }
    return text;
}

// Looks the field up with find because indexing a const object with an absent key is undefined. An
// absent field gives empty text.
std::string Text(const nlohmann::json& line, const char* field) {
    const auto it = line.find(field);
    return it == line.end() ? std::string() : ValueText(*it);
}

}  // namespace

// Read matches these paths to service names by position, so a change of order or number here needs
// the same change in its services array. An absolute events file replaces dataDir in the join, so
// the path may lie elsewhere.
std::vector<std::filesystem::path> RecordedData::Files(const std::filesystem::path& dataDir,
                                                       const ServiceSettings& settings) {
    return {dataDir / settings.Analytics.EventsFile, dataDir / settings.Attribution.EventsFile};
}

// The line must be a JSON object, since value() throws on anything else; Read filters for this
// before calling.
RecordedEntry RecordedData::FromLine(const std::string& service, const nlohmann::json& line) {
    RecordedEntry entry;
    entry.Service = service;
    const std::string type = Text(line, "type");
    const std::string name = Text(line, "name");
    const nlohmann::json parameters = line.value("parameters", nlohmann::json::object());
    if (type == "user_property") {
        // Details stays empty for a property, because its value is already part of this sentence.
        entry.What = fmt::format("User property {} set to {}", name, Text(line, "value"));
    } else if (type == "start") {
        entry.What = "Service started";
        entry.Details = Pairs(parameters);
    } else if (type == "ad_revenue") {
        entry.What = fmt::format("Advert revenue from {}", name);
        entry.Details = Pairs(parameters);
    } else if (type == "event") {
        entry.What = fmt::format("Event {}", name);
        entry.Details = Pairs(parameters);
    } else {
        // A kind this page does not know yet still shows everything it holds.
        entry.What = type.empty() ? "Record" : type;
        entry.Details = Pairs(line, {"type", "time"});
    }
    entry.Time = line.value("time", 0.0);
    return entry;
}

std::vector<RecordedEntry> RecordedData::Read(const std::filesystem::path& dataDir,
                                              const ServiceSettings& settings) {
    const char* services[] = {"Analytics", "Attribution"};
    const auto files = Files(dataDir, settings);
    std::vector<RecordedEntry> all;
    std::vector<size_t> order;  // the position of each entry in its own file, newest last
    for (size_t f = 0; f < files.size(); ++f) {
        const auto lines = JsonLinesFile::ReadAll(files[f]);
        std::vector<RecordedEntry> entries;
        entries.reserve(lines.size());
        for (const auto& line : lines) {
            if (line.is_object()) entries.push_back(FromLine(services[f], line));
        }
        // A time lower than the one before starts a new run; count runs from the newest.
        int runs = 0;
        // Walks backwards so the newest run is 0. Times 1, 5, 2, 3 get RunsAgo 1, 1, 0, 0: the
        // drop from 5 to 2 marks the border. Equal times stay in the same run.
        for (size_t i = entries.size(); i-- > 0;) {
            entries[i].RunsAgo = runs;
            if (i > 0 && entries[i - 1].Time > entries[i].Time) ++runs;
        }
        // Grows in step with all, so order[i] belongs to all[i]; the comparator below relies on
        // that.
        for (size_t i = 0; i < entries.size(); ++i) order.push_back(i);
        all.insert(all.end(), std::make_move_iterator(entries.begin()),
                   std::make_move_iterator(entries.end()));
    }
    std::vector<size_t> index(all.size());
    for (size_t i = 0; i < index.size(); ++i) index[i] = i;
    // Sorts positions instead of entries so that order can still be looked up by the original
    // position. Between lines of one file with equal times the later line comes first. If run,
    // time and position all match across the two files, the stable sort leaves Analytics ahead of
    // Attribution.
    std::stable_sort(index.begin(), index.end(), [&](size_t a, size_t b) {
        if (all[a].RunsAgo != all[b].RunsAgo) return all[a].RunsAgo < all[b].RunsAgo;
        if (all[a].Time != all[b].Time) return all[a].Time > all[b].Time;
        return order[a] > order[b];
    });
    std::vector<RecordedEntry> sorted;
    sorted.reserve(all.size());
    // Each position occurs once in index, so no entry is moved from twice.
    for (size_t i : index) sorted.push_back(std::move(all[i]));
    return sorted;
}

// An entry from two runs back reads like "Analytics: Event level_start (2 runs ago, 14 s in) -
// level: 3". Seconds are rounded to whole numbers for display only.
std::string RecordedData::Describe(const RecordedEntry& entry) {
    const std::string when = entry.RunsAgo == 0 ? fmt::format("this run, {:.0f} s in", entry.Time)
                                                : fmt::format("{} run{} ago, {:.0f} s in", entry.RunsAgo,
                                                              entry.RunsAgo == 1 ? "" : "s", entry.Time);
    std::string text = fmt::format("{}: {} ({})", entry.Service, entry.What, when);
    if (!entry.Details.empty()) text += " - " + entry.Details;
    return text;
}

bool RecordedData::Delete(const std::filesystem::path& dataDir, const ServiceSettings& settings) {
    bool ok = true;
    for (const auto& file : Files(dataDir, settings)) {
        std::error_code ec;
        // Removing a file that does not exist sets no error, so an absent record counts as
        // deleted. A failure does not end the loop; the other file is still tried.
        std::filesystem::remove(file, ec);
        if (ec) {
            engine::Log::Error("Cannot delete the record {}: {}", file.string(), ec.message());
            ok = false;
        }
    }
    return ok;
}

}  // namespace platform
