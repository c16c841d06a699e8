// feather: the game. Opens a window, or runs headless (--headless) driven by a script.
#include "Engine/Core/Log.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App app{"Feather: a chicken, six party games, and a lot of bots"};
    bool headless = false;
    app.add_flag("--headless", headless, "Run without a window");
    CLI11_PARSE(app, argc, argv);
    engine::Log::Info("Feather starting ({})", headless ? "headless" : "window");
    return 0;
}
