#include "Engine/Core/Assets.h"
#include "Platform/Settings/JsonLinesFile.h"

#include "Engine/Core/Log.h"

#include <fstream>
#include <sstream>

namespace platform {

void JsonLinesFile::SetPath(std::filesystem::path path) {
    std::lock_guard lock(_mutex);
    _path = std::move(path);
    _reportedFailure = false;
}

bool JsonLinesFile::Append(const nlohmann::json& line) {
    std::lock_guard lock(_mutex);
    if (_path.empty()) return false;
    std::error_code ec;
    if (_path.has_parent_path()) std::filesystem::create_directories(_path.parent_path(), ec);
    std::ofstream out(_path, std::ios::app);
    if (out) out << line.dump() << '\n';
    if (out) {
        out.flush();
        if (out) return true;
    }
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
