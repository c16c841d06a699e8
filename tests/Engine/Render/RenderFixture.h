// Offscreen GL for pixel tests: one context for the whole test program, a fresh world and
// look per test. Tests skip only when no GL context can be made at all.
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/RenderSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace rendertest {

inline bool StartOffscreen(int width, int height) {
    setenv("MESA_SHADER_CACHE_DIR", FEATHER_SHADER_CACHE_DIR, 0);
    static int tried = 0;
    static bool available = false;
    if (tried == 0 || engine::Renderer::Kind() != engine::RendererKind::Offscreen) {
        available = engine::Renderer::InitOffscreen(width, height);
        tried = 1;
    }
    if (available) engine::Renderer::SetOffscreenSize(width, height);
    return available;
}

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!StartOffscreen(180, 320)) GTEST_SKIP() << "no OpenGL context can be created on this machine";
        engine::RenderSettings::Reset();
        _rt = std::make_unique<engine::Runtime>();
    }
    void TearDown() override {
        _rt.reset();
        engine::RenderSettings::Reset();
    }

    /// Renders one frame and reads it back; pixel (x, y) counts from the bottom-left.
    void Frame() {
        _rt->StepFrames(1);
        ASSERT_TRUE(engine::Renderer::ReadPixels(_pixels, _size));
    }
    glm::ivec4 Pixel(int x, int y) const {
        const size_t i = (static_cast<size_t>(_size.y - 1 - y) * static_cast<size_t>(_size.x) + static_cast<size_t>(x)) * 4;
        return {_pixels[i], _pixels[i + 1], _pixels[i + 2], _pixels[i + 3]};
    }
    static int Brightness(const glm::ivec4& p) { return p.r + p.g + p.b; }

    std::unique_ptr<engine::Runtime> _rt;
    std::vector<uint8_t> _pixels;
    glm::ivec2 _size{0};
};

}  // namespace rendertest
