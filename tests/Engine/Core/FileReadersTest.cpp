// Every engine reader of a file the player or an installer can break, handed a folder where
// the file should be: a folder opens as a stream on Linux and throws from its first read, so
// each must report it by name and return nothing, never let the exception out.
#include <gtest/gtest.h>

#include <functional>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Console/Console.h"
#include "Engine/Core/Assets.h"
#include "Engine/Core/Catalog.h"
#include "Engine/Core/Log.h"
#include "Engine/UI/Font.h"
#include "Support/TempDir.h"

namespace {

TEST(FileReaders, AFolderInPlaceOfAFileIsReportedByNameAndReadsAsNothing) {
    testsupport::TempDir dir;
    const auto folder = dir / "not-a-file";
    std::filesystem::create_directory(folder);

    std::string why;
    EXPECT_FALSE(engine::Assets::ReadText(folder, &why));
    EXPECT_NE(why.find("folder"), std::string::npos);
    EXPECT_FALSE(engine::Assets::ReadText(dir / "missing", &why));
    EXPECT_NE(why.find("does not exist"), std::string::npos);

    struct Case {
        const char* Reader;
        std::function<bool()> ReadsSomething;
    };
    const Case cases[] = {
        {"font", [&] { return engine::Font::Load(folder, 32.0f) != nullptr; }},
        {"audio clip", [&] { return engine::AudioClip::Load(folder) != nullptr; }},
        {"console script", [&] { return engine::Console().LoadScript(folder.string()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Reader);
        engine::LogCapture log;
        bool read = true;
        EXPECT_NO_THROW(read = c.ReadsSomething());
        EXPECT_FALSE(read);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, folder.string()));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "folder"));
    }

    // A catalog reports through its own error, which the start-up turns into exit 2.
    const auto root = engine::Assets::Root();
    engine::Assets::SetRoot(dir.Path());
    try {
        engine::CatalogReader reader("not-a-file");
        ADD_FAILURE() << "a folder was read as a catalog";
    } catch (const engine::CatalogError& e) {
        EXPECT_NE(std::string(e.what()).find("folder"), std::string::npos) << e.what();
    }
    engine::Assets::SetRoot(root);
}

}  // namespace
