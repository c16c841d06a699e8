// Writes a picture of the demo scene: render_demo [out.png] [width height].
#include "DemoScene.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Renderer.h"

#include <cstdlib>
#include <string>

// Builds the world and UI once, then advances 30 fixed steps of 1/60 s, submitting the UI again
// before each step. The picture is saved while the renderer is still up, and a failed start or
// save gives exit code 1.
int main(int argc, char** argv) {
    setenv("MESA_SHADER_CACHE_DIR", FEATHER_SHADER_CACHE_DIR, 0);
    const std::string path = argc > 1 ? argv[1] : FEATHER_RENDER_DEMO_PATH;
    // A lone width is ignored: "out.png 800" makes argc 3, so both sizes keep their defaults.
    const int width = argc > 3 ? std::atoi(argv[2]) : 720;
    const int height = argc > 3 ? std::atoi(argv[3]) : 1280;
    if (!engine::Renderer::InitOffscreen(width, height)) return 1;
    engine::Runtime runtime;
    renderdemo::BuildWorld(300);
    engine::DrawList2D ui;
    renderdemo::BuildUi(ui, engine::Renderer::PictureSize(), 400);
    for (int frame = 0; frame < 30; ++frame) {
        engine::Renderer::SubmitUI(ui, 0);
        runtime.Step(1.0f / 60.0f);
    }
    const bool ok = engine::Renderer::Screenshot(path);
    engine::Renderer::Shutdown();
    return ok ? 0 : 1;
}
