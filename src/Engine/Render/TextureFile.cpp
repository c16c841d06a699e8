/*
 * Decodes image files with stb_image into four-channel textures and remembers the outcome under
 * the path string. Load looks first among the textures already made, then among the paths that
 * failed, and reads the file when neither settles it.
 */
#include "Engine/Render/TextureFile.h"

#include <stb/stb_image.h>

#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Render/Renderer.h"

namespace engine {
namespace {

std::map<std::string, TextureId>& Loaded() {
    static std::map<std::string, TextureId> loaded;
    return loaded;
}

std::set<std::string>& Failed() {
    static std::set<std::string> failed;
    return failed;
}

}  // namespace

TextureId TextureFile::Load(const std::filesystem::path& path) {
    const std::string key = path.string();
    auto found = Loaded().find(key);
    // A renderer started again (a new window, a test) forgets its textures.
    if (found != Loaded().end() && Renderer::TextureSize(found->second) != glm::ivec2(0))
        return found->second;
    // A path that failed once gives 0 from then on without another read, even if the file appears
    // later.
    if (Failed().count(key)) return 0;

    int width = 0, height = 0, channels = 0;
    // The 4 makes stb_image deliver four bytes per pixel whatever the file holds, so the row size
    // below ignores channels.
    stbi_uc* pixels = stbi_load(key.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        const char* why = stbi_failure_reason();
        Log::Error("Picture '{}' cannot be read: {}", key, why ? why : "unknown reason");
        Failed().insert(key);
        return 0;
    }
    // Files list their rows top first; textures want the bottom row first.
    const size_t row = static_cast<size_t>(width) * 4u;
    // With height 3, file row 0 is copied to row 2 and row 2 to row 0.
    std::vector<uint8_t> flipped(row * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(flipped.data() + static_cast<size_t>(height - 1 - y) * row,
                    pixels + static_cast<size_t>(y) * row, row);
    stbi_image_free(pixels);
    const TextureId texture = Renderer::CreateTexture(width, height, 4, flipped.data());
    Loaded()[key] = texture;
    return texture;
}

}  // namespace engine
