// A TrueType font baked once into a single-channel glyph atlas (printable ASCII and
// Latin-1) at a fixed pixel height; texts scale its glyphs to their own size. The atlas
// is uploaded through the UI render backend the first time it is drawn with one present.
#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Render/DrawList2D.h"

namespace engine {

class Font {
public:
    struct Glyph {
        glm::vec4 Uv{0.0f};   // u0, v0 (bottom of the glyph), u1, v1 (top)
        glm::vec2 Min{0.0f};  // quad corners from the pen on the baseline, y up, baked pixels
        glm::vec2 Max{0.0f};
        float Advance = 0.0f;  // baked pixels
    };

    /// Loads a font file and measures its glyphs; null (with the file named in the log) when
    /// it cannot. The glyphs' pixels are baked into the atlas when it is first needed.
    static std::shared_ptr<Font> Load(const std::filesystem::path& path, float bakePixelHeight = 64.0f);
    /// The game's font (fonts/DejaVuSans-Bold.ttf in the assets), loaded once.
    static std::shared_ptr<Font> Default();

    ~Font();
    const Glyph* Find(uint32_t codepoint) const;
    float Kerning(uint32_t left, uint32_t right) const;
    float BakeHeight() const { return _bakeHeight; }
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }  // negative: below the baseline
    float LineGap() const { return _lineGap; }
    int AtlasSize() const { return _atlasSize; }
    /// The baked glyphs, one byte a pixel; baked on the first call.
    const std::vector<uint8_t>& AtlasPixels() const;
    /// The atlas texture; 0 until a render backend has taken it.
    TextureId Texture();

private:
    Font() = default;
    struct Detail;
    /// Packs the glyphs and works out their quads and advances, without drawing them.
    bool MeasureGlyphs(const std::filesystem::path& path);
    void BakeAtlas() const;

    const unsigned char* Data() const { return reinterpret_cast<const unsigned char*>(_fontData.data()); }

    std::unique_ptr<Detail> _detail;
    std::string _fontData;
    mutable std::vector<uint8_t> _pixels;
    mutable bool _baked = false;
    std::vector<Glyph> _glyphs;             // codepoints kFirst .. kFirst + count - 1
    mutable std::vector<int16_t> _kerning;  // font units per baked pair, filled on first use
    int _atlasSize = 1024;
    float _bakeHeight = 64.0f;
    float _scale = 1.0f;
    float _ascent = 0.0f;
    float _descent = 0.0f;
    float _lineGap = 0.0f;
    TextureId _texture = 0;
    const void* _textureOwner = nullptr;
};

}  // namespace engine
