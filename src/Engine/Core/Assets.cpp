/*
 * Resolves asset names against two root folders and reads files without letting exceptions out of
 * the read. Each root is a function-local static, set on first use from the environment or a
 * compiled-in default, and replaceable through its setter. Path chooses a file, OpenBinary rejects
 * what cannot be opened, and ReadText builds on OpenBinary to return the contents.
 */
#include "Engine/Core/Assets.h"

#include <cstdlib>
#include <fstream>

#ifndef FEATHER_ASSETS_DIR
#define FEATHER_ASSETS_DIR "assets"
#endif
#ifndef FEATHER_GENERATED_ASSETS_DIR
#define FEATHER_GENERATED_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {
std::filesystem::path& RootPath() {
    static std::filesystem::path root = [] {
        const char* env = std::getenv("FEATHER_ASSETS");
        // An empty variable counts as unset. The environment is read once, so changing it after
        // the first call has no effect.
        return std::filesystem::path(env && *env ? env : FEATHER_ASSETS_DIR);
    }();
    return root;
}
std::filesystem::path& GeneratedPath() {
    static std::filesystem::path root = [] {
        const char* env = std::getenv("FEATHER_GENERATED_ASSETS");
        return std::filesystem::path(env && *env ? env : FEATHER_GENERATED_ASSETS_DIR);
    }();
    return root;
}
}  // namespace

const std::filesystem::path& Assets::Root() {
    return RootPath();
}
void Assets::SetRoot(std::filesystem::path root) {
    RootPath() = std::move(root);
}
const std::filesystem::path& Assets::GeneratedRoot() {
    return GeneratedPath();
}
void Assets::SetGeneratedRoot(std::filesystem::path root) {
    GeneratedPath() = std::move(root);
}

std::filesystem::path Assets::Path(std::string_view relative) {
    std::filesystem::path authored = RootPath() / std::filesystem::path(relative);
    if (std::filesystem::exists(authored)) return authored;
    std::filesystem::path generated = GeneratedPath() / std::filesystem::path(relative);
    if (std::filesystem::exists(generated)) return generated;
    // With neither file present, the authored path is returned, so a later read error names that
    // location.
    return authored;
}

bool Assets::OpenBinary(const std::filesystem::path& path, std::ifstream& in, std::string* why) {
    auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found) return fail("the file does not exist");
    // A folder opens as a stream on Linux and then throws from its first read.
    if (status.type() == std::filesystem::file_type::directory) return fail("it is a folder, not a file");
    try {
        in.open(path, std::ios::binary);
    } catch (const std::exception&) {
        return fail("the file cannot be opened");
    }
    if (!in) return fail("the file cannot be opened");
    return true;
}

std::optional<std::string> Assets::ReadText(const std::filesystem::path& path, std::string* why) {
    std::ifstream in;
    if (!OpenBinary(path, in, why)) return std::nullopt;
    try {
        // Straight into a string of the file's size, then on in chunks for whatever a file
        // that grows or reports no size (a pipe, /proc) still holds.
        std::string text;
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        // A failed size query or a size of 0 skips this step and leaves all reading to the loop
        // below.
        if (!ec && size > 0 && size < text.max_size()) {
            text.resize(static_cast<size_t>(size));
            in.read(text.data(), static_cast<std::streamsize>(size));
            // Drops the unfilled tail when the file turned out shorter than its reported size.
            text.resize(static_cast<size_t>(in.gcount()));
        }
        char chunk[8192];
        // The last read usually fails at end of file yet still delivers bytes, hence the gcount
        // test: 10000 bytes of unknown size arrive as 8192, then 1808.
        while (in && (in.read(chunk, sizeof chunk) || in.gcount() > 0))
            text.append(chunk, static_cast<size_t>(in.gcount()));
        // Reaching the end sets eof and fail but not bad, so this catches real read errors.
        if (in.bad()) {
            if (why) *why = "the file cannot be read";
            return std::nullopt;
        }
        return text;
    } catch (const std::exception&) {
        if (why) *why = "the file cannot be read";
        return std::nullopt;
    }
}

}  // namespace engine
