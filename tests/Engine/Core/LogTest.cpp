// Text from scripts and files reaches the log as it came: control characters are written as
// escapes (a newline would forge a second entry, an escape sequence recolour the terminal),
// and a runaway line is cut with the count of what was left out.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/Log.h"

namespace {

TEST(Log, ControlCharactersAreEscapedAndLongLinesCut) {
    struct Case {
        std::string Raw;
        std::string Logged;
    } cases[] = {
        {"tap a\n[12:00:00] [error] forged", "tap a\\n[12:00:00] [error] forged"},
        {"x\ty\rz", "x\\ty\\rz"},
        {std::string("\x1b[31mred\x7f") + '\0' + "end", "\\x1b[31mred\\x7f\\x00end"},
        {"plain \xc3\xa9t\xc3\xa9", "plain \xc3\xa9t\xc3\xa9"},  // UTF-8 stays as it is
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        engine::Log::Write(engine::LogLevel::Warning, c.Raw);
        ASSERT_EQ(log.Messages().size(), 1u);
        EXPECT_EQ(log.Messages()[0].Text, c.Logged);
    }

    engine::LogCapture log;
    engine::Log::Write(engine::LogLevel::Info, std::string(100000, 'a'));
    const std::string& cut = log.Messages().at(0).Text;
    EXPECT_LT(cut.size(), 4200u);
    EXPECT_NE(cut.find("more bytes)"), std::string::npos);

    // A cut never splits a character: two-byte letters end the kept part whole.
    std::string letters;
    for (int i = 0; i < 3000; ++i) letters += "\xc3\xa9";
    engine::Log::Write(engine::LogLevel::Info, "x" + letters);
    const std::string& kept = log.Messages().at(1).Text;
    const std::string head = kept.substr(0, kept.find(" ... ("));
    EXPECT_EQ((head.size() - 1) % 2, 0u);
    EXPECT_NE(kept.find("more bytes)"), std::string::npos);
}

}  // namespace
