// Pictures from image files (PNG, JPEG, ...) as textures, loaded once per file and kept for
// the run. Used where a service hands the game a picture by file, such as a native
// advert's icon. A file that is missing or cannot be decoded is logged with its path and
// gives texture 0 (plain white), so the caller can fall back to a look of its own.
#pragma once

#include <filesystem>

#include "Engine/Render/DrawList2D.h"

namespace engine {

class TextureFile {
public:
    /// The texture of the file; 0 when it cannot be read (logged once per file).
    static TextureId Load(const std::filesystem::path& path);
};

}  // namespace engine
