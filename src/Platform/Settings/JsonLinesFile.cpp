#include "Platform/Settings/JsonLinesFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "Engine/Core/Assets.h"
#include "Engine/Core/Log.h"

namespace platform {

JsonLinesFile::~JsonLinesFile() {
    CloseFile();
}

void JsonLinesFile::SetPath(std::filesystem::path path) {
    std::lock_guard lock(_mutex);
    CloseFile();
    _path = std::move(path);
    _reportedFailure = false;
}

void JsonLinesFile::CloseFile() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
}

int JsonLinesFile::OpenFile() {
    if (_fd >= 0) {
        // Deleted under us (the data folder cleared while the game runs): start a new file
        // rather than write into one nobody can read.
        struct stat info {};
        if (::fstat(_fd, &info) == 0 && info.st_nlink > 0) return _fd;
        CloseFile();
    }
    _fd = ::open(_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (_fd < 0 && errno == ENOENT && _path.has_parent_path()) {
        // The folder is made again only when it has gone.
        std::error_code ec;
        std::filesystem::create_directories(_path.parent_path(), ec);
        _fd = ::open(_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    }
    return _fd;
}

bool JsonLinesFile::Append(const nlohmann::json& line) {
    std::string text = line.dump();
    text.push_back('\n');
    return AppendLine(text);
}

bool JsonLinesFile::AppendLine(std::string_view line) {
    std::lock_guard lock(_mutex);
    if (_path.empty()) return false;
    const int fd = OpenFile();
    bool written = fd >= 0;
    for (size_t done = 0; written && done < line.size();) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) done += static_cast<size_t>(n);
    }
    if (written) return true;
    // Opened again for the next line: the fault may pass (a full disk, a file put back).
    CloseFile();
    if (!_reportedFailure) {
        _reportedFailure = true;
        engine::Log::Error("Cannot write {}: events are dropped until it can be written", _path.string());
    }
    return false;
}

std::vector<nlohmann::json> JsonLinesFile::ReadAll(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::string why;
    const auto whole = engine::Assets::ReadText(path, &why);
    if (!whole) return lines;
    std::istringstream in(*whole);
    std::string text;
    while (std::getline(in, text)) {
        auto parsed = nlohmann::json::parse(text, nullptr, false);
        if (!parsed.is_discarded()) lines.push_back(std::move(parsed));
    }
    return lines;
}

}  // namespace platform
