/*
 * Turns a TrueType file into glyph quads, kerning and a one-channel atlas through stb_truetype.
 * Load reads the bytes and packs the glyph rectangles straight away, so text can be laid out; the
 * pixels are drawn only when AtlasPixels or Texture first needs them. The two passes must agree on
 * atlas size, padding, pixel height and codepoint range, or the uvs worked out by the first would
 * miss the pixels drawn by the second.
 */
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
// 224 entries, indexed by codepoint minus 32: 'A' (65) is entry 33.
constexpr int kCount = 256 - kFirst;
// Marks a pair not looked up yet. Kerning clamps real values to -32767 at the lowest, so none can
// equal it.
constexpr int16_t kUnknownKerning = INT16_MIN;
}  // namespace

struct Font::Detail {
    stbtt_fontinfo Info{};
};

// Defined here because destroying the unique_ptr needs the complete Detail type.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& path, float bakePixelHeight) {
    std::string why;
    auto bytes = Assets::ReadText(path, &why);
    if (!bytes) {
        Log::Error("Font '{}' could not be read: {}", path.string(), why);
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    // Kept as read: the font's tables are looked up in place for as long as it lives.
    font->_fontData = std::move(*bytes);
    font->_detail = std::make_unique<Detail>();
    // Taken only after the bytes have moved into the font: stb keeps this pointer, and moving a
    // string may change its address.
    const unsigned char* data = font->Data();
    // The empty test comes first, so stb does not look for a header in zero bytes.
    if (font->_fontData.empty() ||
        !stbtt_InitFont(&font->_detail->Info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
        Log::Error("Font '{}' is not a TrueType font", path.string());
        return nullptr;
    }
    font->_bakeHeight = bakePixelHeight;
    // Font units to baked pixels, chosen so that ascent minus descent spans the bake height: 1900
    // and -500 units at 64 pixels give 64 / 2400.
    font->_scale = stbtt_ScaleForPixelHeight(&font->_detail->Info, bakePixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font->_detail->Info, &ascent, &descent, &gap);
    font->_ascent = static_cast<float>(ascent) * font->_scale;
    font->_descent = static_cast<float>(descent) * font->_scale;
    font->_lineGap = static_cast<float>(gap) * font->_scale;

    if (!font->MeasureGlyphs(path)) return nullptr;
    return font;
}

namespace {
/// A packed glyph as the font's glyph: stb measures y downwards from the baseline; the UI's y goes up.
Font::Glyph ToGlyph(const stbtt_packedchar* packed, int size, int index) {
    float x = 0.0f, y = 0.0f;
    stbtt_aligned_quad q;
    // The pen starts at 0, so x comes back as the glyph's advance. The final 0 leaves the quad
    // unrounded.
    stbtt_GetPackedQuad(packed, size, size, index, &x, &y, &q, 0);
    Font::Glyph g;
    // Negating y also swaps the corners: a glyph from y0 = -45 to y1 = 2 gets Min.y = -2 and Max.y
    // = 45. The v coordinates swap with them.
    g.Min = {q.x0, -q.y1};
    g.Max = {q.x1, -q.y0};
    g.Uv = {q.s0, q.t1, q.s1, q.t0};
    g.Advance = x;
    return g;
}
// A pixel between glyphs keeps filtered sampling from picking up a neighbour.
constexpr int kPadding = 1;
}  // namespace

bool Font::MeasureGlyphs(const std::filesystem::path& path) {
    // The packing and the numbers stb's baking writes for each glyph (one sample a pixel, so
    // no oversampling shift), without rasterizing the glyphs: text is laid out from these
    // alone, and a run that draws nothing never needs the pixels.
    const stbtt_fontinfo& info = _detail->Info;
    const int size = _atlasSize;
    stbtt_pack_context pack;
    // No pixel buffer is passed, as only the packer's own state is used here.
    if (!stbtt_PackBegin(&pack, nullptr, size, size, 0, kPadding, nullptr)) {
        Log::Error("Font '{}': the glyph atlas could not be prepared", path.string());
        return false;
    }
    std::vector<stbtt_packedchar> packed(kCount);
    stbtt_pack_range range{};
    range.font_size = _bakeHeight;
    range.first_unicode_codepoint_in_range = kFirst;
    range.num_chars = kCount;
    range.chardata_for_range = packed.data();
    std::vector<stbrp_rect> rects(kCount);
    const int n = stbtt_PackFontRangesGatherRects(&pack, &info, &range, 1, rects.data());
    stbtt_PackFontRangesPackRects(&pack, rects.data(), n);
    stbtt_PackEnd(&pack);

    bool ok = true;
    // Entry holding the font's glyph 0, the shape shown for codepoints the font lacks.
    int missing = -1;
    for (int j = 0; j < kCount; ++j) {
        stbrp_rect& r = rects[static_cast<size_t>(j)];
        stbtt_packedchar& bc = packed[static_cast<size_t>(j)];
        if (r.was_packed && r.w != 0 && r.h != 0) {
            const int glyph = stbtt_FindGlyphIndex(&info, kFirst + j);
            // The packed rectangle includes the padding on its left and top; taking it off leaves
            // the glyph's own pixels. A space is packed as 1 by 1 and ends as 0 by 0: an empty
            // quad that still gets its advance.
            r.x += kPadding;
            r.y += kPadding;
            r.w -= kPadding;
            r.h -= kPadding;
            int advance = 0, lsb = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphHMetrics(&info, glyph, &advance, &lsb);
            stbtt_GetGlyphBitmapBox(&info, glyph, _scale, _scale, &x0, &y0, &x1, &y1);
            bc.x0 = static_cast<unsigned short>(r.x);
            bc.y0 = static_cast<unsigned short>(r.y);
            bc.x1 = static_cast<unsigned short>(r.x + r.w);
            bc.y1 = static_cast<unsigned short>(r.y + r.h);
            bc.xadvance = _scale * static_cast<float>(advance);
            bc.xoff = static_cast<float>(x0);
            bc.yoff = static_cast<float>(y0);
            bc.xoff2 = static_cast<float>(x0 + r.w);
            bc.yoff2 = static_cast<float>(y0 + r.h);
            if (glyph == 0) missing = j;
        } else if (r.was_packed && r.w == 0 && r.h == 0 && missing >= 0) {
            // stb gives a rectangle only to the first codepoint without a glyph and zero size to
            // later ones, which share its box. If 129 is the first, 130 copies entry 97.
            bc = packed[static_cast<size_t>(missing)];
        } else {
            ok = false;
        }
    }
    // Not fatal: a glyph without room keeps its zeroed entry, an empty quad with no advance.
    if (!ok) Log::Warning("Font '{}': some glyphs did not fit the atlas", path.string());

    _glyphs.resize(kCount);
    for (int i = 0; i < kCount; ++i) _glyphs[static_cast<size_t>(i)] = ToGlyph(packed.data(), size, i);
    return true;
}

void Font::BakeAtlas() const {
    // Set before the work, so a failed bake is not tried again on every call. The buffer is sized
    // before packing can fail, so an upload then reads a full, blank atlas.
    _baked = true;
    const int size = _atlasSize;
    _pixels.assign(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
    std::vector<stbtt_packedchar> packed(kCount);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, _pixels.data(), size, size, 0, kPadding, nullptr)) {
        Log::Error("Font: the glyph atlas could not be baked; text draws empty");
        return;
    }
    // The glyph data written to packed is dropped, since MeasureGlyphs has already filled _glyphs.
    stbtt_PackFontRange(&pack, Data(), 0, _bakeHeight, kFirst, kCount, packed.data());
    stbtt_PackEnd(&pack);
}

const std::vector<uint8_t>& Font::AtlasPixels() const {
    if (!_baked) BakeAtlas();
    return _pixels;
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font;
    static bool tried = false;
    // A separate flag, because a null font alone cannot tell a failed load from one not yet tried.
    if (!tried) {
        tried = true;
        font = Load(Assets::Path("fonts/DejaVuSans-Bold.ttf"));
    }
    return font;
}

const Font::Glyph* Font::Find(uint32_t codepoint) const {
    if (codepoint < kFirst || codepoint >= kFirst + kCount) return nullptr;
    // The pointer stays valid for the font's lifetime, as _glyphs is not resized after loading.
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
    // Left picks the row and right the column: 'A' then 'V' is 33 * 224 + 54 = 7446. Values stay
    // in font units and are scaled on the way out.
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
        // This is where drawing first forces the bake. If the backend returns 0, the next call
        // tries again.
        _texture = backend->CreateTexture(_atlasSize, _atlasSize, 1, AtlasPixels().data());
        _textureOwner = backend;
    }
    return _texture;
}

}  // namespace engine
