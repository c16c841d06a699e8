// Pictures by file: a PNG becomes a texture of its size, loaded once; a missing or broken
// file gives texture 0 and one error naming it; the local advert pictures drawn at build
// time are there to be loaded.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <fstream>
#include <vector>

#include "Engine/Core/Assets.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextureFile.h"
#include "Support/TempDir.h"

namespace {

using engine::TextureFile;

TEST(TextureFile, APictureLoadsOnceAtItsSize) {
    engine::Renderer::InitNull();
    testsupport::TempDir dir;
    const std::vector<uint8_t> pixels(3 * 2 * 4, 200);
    ASSERT_TRUE(stbi_write_png((dir / "pic.png").string().c_str(), 3, 2, 4, pixels.data(), 3 * 4));
    const engine::TextureId texture = TextureFile::Load(dir / "pic.png");
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(engine::Renderer::TextureSize(texture), glm::ivec2(3, 2));
    EXPECT_EQ(TextureFile::Load(dir / "pic.png"), texture);
}

TEST(TextureFile, AMissingOrBrokenFileIsLoggedOnceByNameAndGivesNoTexture) {
    engine::Renderer::InitNull();
    testsupport::TempDir dir;
    std::ofstream(dir / "broken.png") << "not a picture";
    for (const char* name : {"missing.png", "broken.png"}) {
        engine::LogCapture log;
        EXPECT_EQ(TextureFile::Load(dir / name), 0u) << name;
        EXPECT_EQ(TextureFile::Load(dir / name), 0u) << name;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, (dir / name).string())) << name;
    }
}

TEST(TextureFile, TheLocalAdvertPicturesAreBuilt) {
    engine::Renderer::InitNull();
    for (const char* file : {"ads/native_icon.png", "ads/adchoices.png"}) {
        const engine::TextureId texture = TextureFile::Load(engine::Assets::Path(file));
        ASSERT_NE(texture, 0u) << file;
        const glm::ivec2 size = engine::Renderer::TextureSize(texture);
        EXPECT_EQ(size.x, size.y) << file << " is square";
        EXPECT_GE(size.x, 64) << file;
    }
}

}  // namespace
