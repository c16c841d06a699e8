// The font measures its glyphs at load and bakes their pixels only when the atlas is first
// asked for: what text is laid out with must be exactly what the baked atlas holds.
#include "Engine/Core/Assets.h"
#include "Engine/UI/Font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FontTest, GlyphsMeasuredAtLoadMatchAFullBakeAndTheAtlasIsBakedWhenFirstAskedFor) {
    const auto path = engine::Assets::Path("fonts/DejaVuSans-Bold.ttf");
    auto font = engine::Font::Load(path, 64.0f);
    ASSERT_NE(font, nullptr);

    // The reference: stb's own baking of the same range into an atlas of the same size.
    const auto text = engine::Assets::ReadText(path);
    ASSERT_TRUE(text);
    const std::vector<uint8_t> bytes(text->begin(), text->end());
    const int size = font->AtlasSize();
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size);
    std::vector<stbtt_packedchar> packed(224);
    stbtt_pack_context pack;
    ASSERT_TRUE(stbtt_PackBegin(&pack, pixels.data(), size, size, 0, 1, nullptr));
    ASSERT_TRUE(stbtt_PackFontRange(&pack, bytes.data(), 0, 64.0f, 32, 224, packed.data()));
    stbtt_PackEnd(&pack);

    for (int i = 0; i < 224; ++i) {
        SCOPED_TRACE("codepoint " + std::to_string(32 + i));
        float x = 0.0f, y = 0.0f;
        stbtt_aligned_quad q;
        stbtt_GetPackedQuad(packed.data(), size, size, i, &x, &y, &q, 0);
        const engine::Font::Glyph* g = font->Find(static_cast<uint32_t>(32 + i));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->Min, glm::vec2(q.x0, -q.y1));
        EXPECT_EQ(g->Max, glm::vec2(q.x1, -q.y0));
        EXPECT_EQ(g->Uv, glm::vec4(q.s0, q.t1, q.s1, q.t0));
        EXPECT_EQ(g->Advance, x);
    }
    EXPECT_TRUE(font->AtlasPixels() == pixels) << "the lazily baked atlas differs from a full bake";
}

}  // namespace
