// An append-only file of JSON lines (one object per line). A file that cannot be written is
// reported once in the log; later failures stay quiet and the caller carries on.
#pragma once

#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string_view>

namespace platform {

class JsonLinesFile {
public:
    JsonLinesFile() = default;
    explicit JsonLinesFile(std::filesystem::path path) : _path(std::move(path)) {}
    void SetPath(std::filesystem::path path);
    const std::filesystem::path& Path() const { return _path; }
    /// Appends one line; false when it could not be written.
    bool Append(const nlohmann::json& line);
    /// Appends text that is one JSON line already, its newline included (JsonLineWriter's),
    /// without allocating; false when it could not be written.
    bool AppendLine(std::string_view line);
    /// Every line parsed back, skipping lines that are not JSON.
    static std::vector<nlohmann::json> ReadAll(const std::filesystem::path& path);

private:
    std::filesystem::path _path;
    bool _reportedFailure = false;
    std::mutex _mutex;
};

}  // namespace platform
