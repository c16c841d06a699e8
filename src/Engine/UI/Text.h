// A label drawn with a TTF font: size in UI units, colour, one of nine alignments, word
// wrapping at the rectangle's width, line spacing and an optional outline. Its glyph quads
// are laid out once and kept until the text, font, size, spacing, alignment or rectangle
// changes, so a label that stays as it is costs only the copy into the draw list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/UI/Font.h"
#include "Engine/UI/Graphic.h"

namespace engine {

enum class TextAnchor : int32_t {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
const char* ToString(TextAnchor anchor);

class Text final : public Graphic {
public:
    Text();

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    /// SetText into the text's own room: no allocation once it has held a text this long.
    void AssignText(std::string_view text) { _text.assign(text.data(), text.size()); }
    /// Room for a text this long (and its laid-out copy), made now rather than in play.
    void ReserveText(size_t bytes) {
        _text.reserve(bytes);
        _laidText.reserve(bytes);
    }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor anchor) { _alignment = anchor; }
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing) { _lineSpacing = spacing; }
    bool Outline() const { return _outline; }
    void SetOutline(bool outline) { _outline = outline; }
    glm::vec4 OutlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// In UI units.
    float OutlineWidth = 2.0f;
    const std::shared_ptr<engine::Font>& GetFont() const { return _font; }
    void SetFont(std::shared_ptr<engine::Font> font) { _font = std::move(font); }

    struct Line {
        size_t Begin = 0;  // byte range in the text
        size_t End = 0;
        float Width = 0.0f;  // UI units
    };
    /// Breaks the text into lines for a width in UI units (no limit when wrapping is off).
    std::vector<Line> LayoutLines(float maxWidth) const;
    /// The width of the widest line without wrapping, in UI units.
    float PreferredWidth() const;
    float LineHeight() const;

    void Populate(DrawList2D& list, const GraphicContext& context) override;
    /// Times the glyphs were laid out (again) since the text was made.
    uint64_t LayoutCount() const { return _layoutCount; }

private:
    struct GlyphQuad {
        UIRect Quad;  // in the element's own space
        glm::vec4 Uv;
    };
    /// What the cached glyph quads were laid out for.
    struct LayoutKey {
        const engine::Font* Font = nullptr;
        float FontSize = 0.0f;
        float LineSpacing = 0.0f;
        TextAnchor Alignment = TextAnchor::MiddleCenter;
        bool Wrap = false;
        UIRect Rect;
        bool operator==(const LayoutKey&) const = default;
    };

    float Measure(size_t begin, size_t end) const;
    void LayoutLinesInto(float maxWidth, std::vector<Line>& lines) const;
    /// Lays the glyph quads out again when anything they depend on changed.
    void UpdateGlyphs(const UIRect& rect);

    std::string _text;
    float _fontSize = 40.0f;
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    bool _wrap = true;
    float _lineSpacing = 1.0f;
    bool _outline = false;
    std::shared_ptr<engine::Font> _font;

    std::string _laidText;
    LayoutKey _laidKey;
    bool _laidOut = false;
    uint64_t _layoutCount = 0;
    std::vector<Line> _lines;
    std::vector<GlyphQuad> _glyphs;
};

}  // namespace engine
