/*
 * Turns a UTF-8 string into positioned glyph quads and adds them to a draw list. Populate calls
 * UpdateGlyphs, which rebuilds the cached lines and quads only when their inputs differ from the
 * last layout, and then adds the outline copies and the fill. Colour and alpha are applied while
 * drawing, so changing them causes no new layout. Lines are byte ranges into _text, and measuring
 * and placing step through them with the same decoder.
 */
#include "Engine/UI/Text.h"

namespace engine {

const char* ToString(TextAnchor anchor) {
    static constexpr const char* kNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                             "MiddleLeft", "MiddleCenter", "MiddleRight",
                                             "LowerLeft",  "LowerCenter",  "LowerRight"};
    const auto i = static_cast<size_t>(anchor);
    return i < std::size(kNames) ? kNames[i] : "Unknown";
}

namespace {

/// Decodes one UTF-8 character at i and moves i past it; malformed bytes read as '?'.
uint32_t NextCodepoint(const std::string& s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte tell how many bytes follow: 0xC3 >> 5 is 0x6, so one more is
    // expected. -1 marks a byte that cannot start a character.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // Also catches a sequence cut off by the end of the string. Moving on by a single byte lets
    // the next call try again from the byte after it.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return '?';
    }
    // The mask keeps the payload bits of the first byte. For 0xC3 0xA9 it leaves 0x03, and the
    // loop then makes (0x03 << 6) | 0x29 = 0xE9.
    uint32_t cp = extra == 0 ? c : c & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return '?';
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

}  // namespace

Text::Text() : _font(Font::Default()) {}

float Text::LineHeight() const {
    if (!_font) return _fontSize;
    // Font metrics are in bake-height units; with a bake height of 80 and a size of 40, k is 0.5.
    const float k = _fontSize / _font->BakeHeight();
    return (_font->Ascent() - _font->Descent() + _font->LineGap()) * k * _lineSpacing;
}

float Text::Measure(size_t begin, size_t end) const {
    if (!_font) return 0.0f;
    const float k = _fontSize / _font->BakeHeight();
    float width = 0.0f;
    uint32_t previous = 0;
    for (size_t i = begin; i < end;) {
        const uint32_t cp = NextCodepoint(_text, i);
        const Font::Glyph* g = _font->Find(cp);
        if (!g) g = _font->Find('?');
        // Zero means no character came before in this range, so a line's first glyph gets no
        // kerning.
        if (previous) width += _font->Kerning(previous, cp) * k;
        width += g ? g->Advance * k : 0.0f;
        previous = cp;
    }
    return width;
}

std::vector<Text::Line> Text::LayoutLines(float maxWidth) const {
    std::vector<Line> lines;
    LayoutLinesInto(maxWidth, lines);
    return lines;
}

void Text::LayoutLinesInto(float maxWidth, std::vector<Line>& lines) const {
    lines.clear();
    size_t start = 0;
    // The <= lets an empty text give one empty line, and a trailing newline give an empty last
    // line.
    while (start <= _text.size()) {
        size_t end = _text.find('\n', start);
        if (end == std::string::npos) end = _text.size();
        // Greedy word wrap inside one paragraph.
        size_t lineBegin = start;
        size_t lastBreak = std::string::npos;
        for (size_t i = start; i <= end; ++i) {
            const bool atEnd = i == end;
            if (!atEnd && _text[i] != ' ') continue;
            // A line is found too wide only at the end of the word that overflows it, so it is cut
            // at the break before. In "aa bb cc" with room for "aa bb", the overflow shows at i =
            // 8 and the line becomes bytes 0 to 5. With no earlier break, a long word stays whole
            // and runs past the width.
            if (_wrap && Measure(lineBegin, i) > maxWidth && lastBreak != std::string::npos) {
                lines.push_back({lineBegin, lastBreak, Measure(lineBegin, lastBreak)});
                lineBegin = lastBreak + 1;
            }
            lastBreak = i;
            if (atEnd) lines.push_back({lineBegin, end, Measure(lineBegin, end)});
        }
        start = end + 1;
    }
}

float Text::PreferredWidth() const {
    float w = 0.0f;
    size_t start = 0;
    while (start <= _text.size()) {
        size_t end = _text.find('\n', start);
        if (end == std::string::npos) end = _text.size();
        w = std::max(w, Measure(start, end));
        start = end + 1;
    }
    return w;
}

void Text::Populate(DrawList2D& list, const GraphicContext& context) {
    // UpdateGlyphs uses the font without testing it, so this check has to come first.
    if (!_font || _text.empty()) return;
    UpdateGlyphs(context.Local);
    const TextureId texture = _font->Texture();
    if (_outline && OutlineWidth > 0.0f) {
        glm::vec4 oc = OutlineColor;
        oc.a *= Color().a * context.Alpha;
        const float w = OutlineWidth;
        // Eight shifted copies of every glyph go in before the fill. The diagonal ones move by w
        // on both axes, so at w = 2 they lie about 2.8 units away.
        const glm::vec2 offsets[8] = {{-w, 0}, {w, 0}, {0, -w}, {0, w}, {-w, -w}, {w, -w}, {-w, w}, {w, w}};
        for (const auto& o : offsets) {
            for (const GlyphQuad& g : _glyphs) {
                AddLocalQuad(list, context, {g.Quad.Min + o, g.Quad.Max + o}, g.Uv, oc, texture, true);
            }
        }
    }
    const glm::vec4 color = VertexColor(context.Alpha);
    for (const GlyphQuad& g : _glyphs) AddLocalQuad(list, context, g.Quad, g.Uv, color, texture, true);
}

void Text::UpdateGlyphs(const UIRect& r) {
    const LayoutKey key{_font.get(), _fontSize, _lineSpacing, _alignment, _wrap, r};
    if (_laidOut && key == _laidKey && _laidText == _text) return;
    _laidOut = true;
    _laidKey = key;
    _laidText = _text;  // reuses its buffer: no allocation unless the text grew
    ++_layoutCount;

    LayoutLinesInto(r.Width(), _lines);
    _glyphs.clear();
    const float k = _fontSize / _font->BakeHeight();
    const float lineHeight = LineHeight();
    const float blockHeight = lineHeight * static_cast<float>(_lines.size());
    // Anchors are numbered row by row, three to a row: MiddleRight is 5, which gives column 2 and
    // row 1. Reordering the enum would break this.
    const int column = static_cast<int>(_alignment) % 3;
    const int row = static_cast<int>(_alignment) / 3;
    float top = r.Max.y;
    // y grows upwards, and top is the upper edge of the whole block: three lines of 20 centred on
    // 0 start at 30.
    if (row == 1) top = r.Center().y + blockHeight * 0.5f;
    if (row == 2) top = r.Min.y + blockHeight;
    float baseline = top - _font->Ascent() * k;
    for (const Line& line : _lines) {
        float x = r.Min.x;
        if (column == 1) x = r.Center().x - line.Width * 0.5f;
        if (column == 2) x = r.Max.x - line.Width;
        uint32_t previous = 0;
        for (size_t i = line.Begin; i < line.End;) {
            const uint32_t cp = NextCodepoint(_text, i);
            const Font::Glyph* g = _font->Find(cp);
            if (!g) g = _font->Find('?');
            if (!g) continue;
            if (previous) x += _font->Kerning(previous, cp) * k;
            previous = cp;
            // A glyph with no width, as a space usually is, adds no quad but still advances the
            // pen.
            if (g->Max.x > g->Min.x) {
                const glm::vec2 pen{x, baseline};
                _glyphs.push_back({{pen + g->Min * k, pen + g->Max * k}, g->Uv});
            }
            x += g->Advance * k;
        }
        baseline -= lineHeight;
    }
}

}  // namespace engine
