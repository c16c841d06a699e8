// An append-only file of JSON lines (one object per line). A file that cannot be written is
// reported once in the log; later failures stay quiet and the caller carries on.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <mutex>

namespace platform {

class JsonLinesFile {
public:
    JsonLinesFile() = default;
    explicit JsonLinesFile(std::filesystem::path path) : _path(std::move(path)) {}
    void SetPath(std::filesystem::path path);
    const std::filesystem::path& Path() const { return _path; }
    /// Appends one line; false when it could not be written.
    bool Append(const nlohmann::json& line);
    /// Every line parsed back, skipping lines that are not JSON.
    static std::vector<nlohmann::json> ReadAll(const std::filesystem::path& path);

private:
    std::filesystem::path _path;
    bool _reportedFailure = false;
    std::mutex _mutex;
};

}  // namespace platform
