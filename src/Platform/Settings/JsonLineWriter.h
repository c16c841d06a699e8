// Writes one JSON object as a line, byte for byte as nlohmann::json's dump() would (keys are
// given in sorted order, numbers in its shortest round-trip form), into a buffer kept from
// line to line, so the local services log an event without a heap allocation. A string that
// is not valid UTF-8 makes the line Failed(): its caller then builds it the general way,
// which reports it as before.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class JsonLineWriter {
public:
    JsonLineWriter() { _text.reserve(4096); }

    /// Starts a new line (an object).
    void Begin();
    void Key(std::string_view key);
    void String(std::string_view value);
    void Number(double value);
    void Integer(int64_t value);
    /// An object as the value of the last key.
    void BeginObject();
    void EndObject();
    /// Closes the line with its newline; the text stays valid until the next Begin().
    std::string_view End();
    bool Failed() const { return _failed; }

private:
    void Separate();

    std::string _text;
    bool _first = true;
    bool _failed = false;
};

}  // namespace platform
