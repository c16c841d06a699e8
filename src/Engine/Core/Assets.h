// Where the game's files are: the authored assets (catalogs, fonts) and the assets the
// build generates (sounds). Overridable with --assets or FEATHER_ASSETS.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Assets {
public:
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);
    /// The folder of files generated at build time.
    static const std::filesystem::path& GeneratedRoot();
    static void SetGeneratedRoot(std::filesystem::path root);
    /// The file under the authored root, else under the generated root (whichever exists).
    static std::filesystem::path Path(std::string_view relative);
    /// Reads a whole file; nullopt when it cannot be read, with the reason (missing, a folder,
    /// unreadable) in `why` when given. Never throws, whatever the path names.
    static std::optional<std::string> ReadText(const std::filesystem::path& path, std::string* why = nullptr);
    /// Opens a file to be read in pieces; false, with the same reasons as ReadText, when it cannot.
    static bool OpenBinary(const std::filesystem::path& path, std::ifstream& in, std::string* why = nullptr);
};

}  // namespace engine
