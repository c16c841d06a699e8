// One scene of the scene table: the name the engine knows it by (the only field read at
// run time), its index and whether it is enabled.
#pragma once

#include <cstdint>
#include <string>

struct SceneReference {
    std::string SceneName;
    int32_t sceneIndex = 0;
    bool sceneEnabled = true;
};

