// An append-only file of JSON lines (one object per line). A file that cannot be written is
// reported once in the log; later failures stay quiet and the caller carries on. The file is
// kept open between lines; each line is handed to the system as it is appended, so a
// reader sees it at once and a killed process loses none.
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
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;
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
    /// The open file, opened again when it has been deleted; -1 when it cannot be opened.
    int OpenFile();
    void CloseFile();

    std::filesystem::path _path;
    int _fd = -1;
    bool _reportedFailure = false;
    std::mutex _mutex;
};

}  // namespace platform
