/*
 * Builds the line by appending to one buffer, with _first telling whether the next key needs a
 * comma before it. The caller starts with Begin, gives a Key before each value and finishes with
 * End; nothing checks that order. An invalid string leaves the line broken off, so Failed() must
 * be tested before the text is used.
 */
#include "Platform/Settings/JsonLineWriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

/// Length of the UTF-8 sequence starting at s[i], or 0 when it is not a valid one.
size_t Utf8Length(std::string_view s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    size_t n = 0;
    uint32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        n = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid; this also keeps the loop below within
    // bounds.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    static constexpr uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    // kMin is indexed by length: C0 80 decodes to 0, below kMin[2] = 0x80, and is refused.
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

void JsonLineWriter::Begin() {
    // Clearing keeps the buffer's capacity for the next line.
    _text.clear();
    _text.push_back('{');
    _first = true;
    _failed = false;
}

void JsonLineWriter::Separate() {
    if (!_first) _text.push_back(',');
    _first = false;
}

void JsonLineWriter::Key(std::string_view key) {
    Separate();
    String(key);
    _text.push_back(':');
}

void JsonLineWriter::String(std::string_view value) {
    static constexpr char kHex[] = "0123456789abcdef";
    _text.push_back('"');
    for (size_t i = 0; i < value.size();) {
        const char c = value[i];
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80) {
            const size_t n = Utf8Length(value, i);
            if (n == 0) {
                // Returns without the closing quote; the flag stays set until the next Begin().
                _failed = true;
                return;
            }
            // Valid multi-byte characters are copied unescaped, as dump() does by default.
            _text.append(value.substr(i, n));
            i += n;
            continue;
        }
        switch (c) {
            case '"':
                _text.append("\\\"");
                break;
            case '\\':
                _text.append("\\\\");
                break;
            case '\b':
                _text.append("\\b");
                break;
            case '\f':
                _text.append("\\f");
                break;
            case '\n':
                _text.append("\\n");
                break;
            case '\r':
                _text.append("\\r");
                break;
            case '\t':
                _text.append("\\t");
                break;
            default:
                if (u < 0x20) {
                    const char escaped[] = {'\\', 'u', '0', '0', kHex[u >> 4], kHex[u & 15]};
                    _text.append(escaped, sizeof escaped);
                } else {
                    _text.push_back(c);
                }
        }
        ++i;
    }
    _text.push_back('"');
}

void JsonLineWriter::Number(double value) {
    // JSON has no NaN or infinity; dump() writes null for them as well.
    if (!std::isfinite(value)) {
        _text.append("null");
        return;
    }
    // The very digits dump() writes: its own shortest round-trip conversion.
    std::array<char, 64> digits{};
    // Internal to nlohmann::json, so a library update may change it. It writes no terminating
    // zero; the returned end gives the length.
    char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
    _text.append(digits.data(), static_cast<size_t>(end - digits.data()));
}

void JsonLineWriter::Integer(int64_t value) {
    // The longest int64_t takes 20 characters with its sign, so the conversion cannot run out of
    // room.
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    _text.append(digits.data(), static_cast<size_t>(result.ptr - digits.data()));
}

void JsonLineWriter::BeginObject() {
    _text.push_back('{');
    // The first key inside the new object must get no comma.
    _first = true;
}

void JsonLineWriter::EndObject() {
    _text.push_back('}');
    // The closed object was itself a value, so the next key needs a comma even if the object was
    // empty: {"a":{},"b":1}.
    _first = false;
}

std::string_view JsonLineWriter::End() {
    _text.append("}\n");
    return _text;
}

}  // namespace platform
