// Offscreen frames that are never read back or presented must still be handed to the driver:
// otherwise each frame's commands and the buffer storage they use stay queued, and memory
// climbs without bound while the game runs headless with pictures.
#include "Engine/Render/DrawList2D.h"
#include "RenderFixture.h"

#include <fstream>
#include <string>

namespace {

using namespace engine;
using rendertest::RenderFixture;

/// Resident memory of this process in MB.
double ResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return static_cast<double>(std::stol(line.substr(6))) / 1024.0;
    }
    return -1.0;
}

// A busy screen: a few thousand quads whose buffers are filled again every frame, as the UI's are.
void SubmitBusyScreen(int frame) {
    DrawList2D list;
    for (int i = 0; i < 3000; ++i) {
        const float x = static_cast<float>((i * 7 + frame) % 170);
        const float y = static_cast<float>((i * 13) % 310);
        const glm::vec2 corners[4] = {{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}};
        const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        list.AddQuad(corners, uvs, {0.2f, 0.6f, 1.0f, 0.5f}, 0, {0, 0, 0, 0});
    }
    Renderer::SubmitUI(list, 0);
}

TEST_F(RenderFixture, UnreadOffscreenFramesKeepMemoryFlat) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer holds freed memory in its quarantine (256 MB), so the resident "
                    "size cannot tell a leak from it";
#endif
    for (int frame = 0; frame < 30; ++frame) {
        SubmitBusyScreen(frame);
        _rt->StepFrames(1);
    }
    const double settled = ResidentMb();
    ASSERT_GT(settled, 0.0);
    // 300 frames re-upload about 130 MB of vertices and indices: only the few frames still being
    // drawn may hold any of it.
    for (int frame = 0; frame < 300; ++frame) {
        SubmitBusyScreen(frame);
        _rt->StepFrames(1);
    }
    // Unbounded queuing grows by about 200 MB here and flushing without a frame limit by about
    // 80 MB; the margin below those keeps a busy machine's allocator noise out of the verdict.
    EXPECT_LT(ResidentMb() - settled, 48.0) << "memory grew while offscreen frames went unread";
    // Frames still reach the picture.
    SubmitBusyScreen(0);
    Frame();
    EXPECT_GT(Brightness(Pixel(5, 5)) + Brightness(Pixel(90, 160)), 0);
}

}  // namespace
