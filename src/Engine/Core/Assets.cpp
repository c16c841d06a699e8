#include "Engine/Core/Assets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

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

const std::filesystem::path& Assets::Root() { return RootPath(); }
void Assets::SetRoot(std::filesystem::path root) { RootPath() = std::move(root); }
const std::filesystem::path& Assets::GeneratedRoot() { return GeneratedPath(); }
void Assets::SetGeneratedRoot(std::filesystem::path root) { GeneratedPath() = std::move(root); }

std::filesystem::path Assets::Path(std::string_view relative) {
    std::filesystem::path authored = RootPath() / std::filesystem::path(relative);
    if (std::filesystem::exists(authored)) return authored;
    std::filesystem::path generated = GeneratedPath() / std::filesystem::path(relative);
    if (std::filesystem::exists(generated)) return generated;
    return authored;
}

std::optional<std::string> Assets::ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

}  // namespace engine
