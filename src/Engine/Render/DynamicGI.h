// Recomputes the environment lighting after the sky changes (SkyboxChanger calls it).
#pragma once

namespace engine {

class DynamicGI {
public:
    /// Sets the ambient colours from the current sky material.
    static void UpdateEnvironment();
};

}  // namespace engine
