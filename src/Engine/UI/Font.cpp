#include "Engine/UI/Font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>

#include "Engine/Core/Assets.h"
#include "Engine/Core/Log.h"
#include "Engine/UI/UIRenderBackend.h"

namespace engine {

namespace {
constexpr int kFirst = 32;
constexpr int kCount = 256 - kFirst;
constexpr int16_t kUnknownKerning = INT16_MIN;
}  // namespace

struct Font::Detail {
    stbtt_fontinfo Info{};
};

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& path, float bakePixelHeight) {
    std::string why;
    const auto bytes = Assets::ReadText(path, &why);
    if (!bytes) {
        Log::Error("Font '{}' could not be read: {}", path.string(), why);
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->_fontData.assign(bytes->begin(), bytes->end());
    font->_detail = std::make_unique<Detail>();
    const unsigned char* data = font->_fontData.data();
    if (font->_fontData.empty() ||
        !stbtt_InitFont(&font->_detail->Info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
        Log::Error("Font '{}' is not a TrueType font", path.string());
        return nullptr;
    }
    font->_bakeHeight = bakePixelHeight;
    font->_scale = stbtt_ScaleForPixelHeight(&font->_detail->Info, bakePixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font->_detail->Info, &ascent, &descent, &gap);
    font->_ascent = static_cast<float>(ascent) * font->_scale;
    font->_descent = static_cast<float>(descent) * font->_scale;
    font->_lineGap = static_cast<float>(gap) * font->_scale;

    const int size = font->_atlasSize;
    font->_pixels.assign(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
    std::vector<stbtt_packedchar> packed(kCount);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, font->_pixels.data(), size, size, 0, 1, nullptr)) {
        Log::Error("Font '{}': the glyph atlas could not be prepared", path.string());
        return nullptr;
    }
    const int ok = stbtt_PackFontRange(&pack, data, 0, bakePixelHeight, kFirst, kCount, packed.data());
    stbtt_PackEnd(&pack);
    if (!ok) Log::Warning("Font '{}': some glyphs did not fit the atlas", path.string());

    font->_glyphs.resize(kCount);
    for (int i = 0; i < kCount; ++i) {
        float x = 0.0f, y = 0.0f;
        stbtt_aligned_quad q;
        stbtt_GetPackedQuad(packed.data(), size, size, i, &x, &y, &q, 0);
        Glyph& g = font->_glyphs[static_cast<size_t>(i)];
        // stb measures y downwards from the baseline; the UI's y goes up.
        g.Min = {q.x0, -q.y1};
        g.Max = {q.x1, -q.y0};
        g.Uv = {q.s0, q.t1, q.s1, q.t0};
        g.Advance = x;
    }
    return font;
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font;
    static bool tried = false;
    if (!tried) {
        tried = true;
        font = Load(Assets::Path("fonts/DejaVuSans-Bold.ttf"));
    }
    return font;
}

const Font::Glyph* Font::Find(uint32_t codepoint) const {
    if (codepoint < kFirst || codepoint >= kFirst + kCount) return nullptr;
    return &_glyphs[codepoint - kFirst];
}

float Font::Kerning(uint32_t left, uint32_t right) const {
    const bool baked = left >= kFirst && left < kFirst + kCount && right >= kFirst && right < kFirst + kCount;
    if (!baked) {
        return static_cast<float>(stbtt_GetCodepointKernAdvance(&_detail->Info, static_cast<int>(left),
                                                                static_cast<int>(right))) *
               _scale;
    }
    // The font's kerning lookup is a search through its tables; a text laid out again asks
    // for the same few pairs, so each baked pair is looked up once and kept.
    if (_kerning.empty()) _kerning.assign(static_cast<size_t>(kCount) * kCount, kUnknownKerning);
    int16_t& cached = _kerning[(left - kFirst) * kCount + (right - kFirst)];
    if (cached == kUnknownKerning) {
        const int units =
            stbtt_GetCodepointKernAdvance(&_detail->Info, static_cast<int>(left), static_cast<int>(right));
        cached = static_cast<int16_t>(std::clamp(units, -32767, 32767));
    }
    return static_cast<float>(cached) * _scale;
}

TextureId Font::Texture() {
    // Ids belong to one backend; a font outlives a test's or tool's backend being swapped.
    UIRenderBackend* backend = UIRenderBackend::Current();
    if (backend && (_texture == 0 || backend != _textureOwner)) {
        _texture = backend->CreateTexture(_atlasSize, _atlasSize, 1, _pixels.data());
        _textureOwner = backend;
    }
    return _texture;
}

}  // namespace engine
