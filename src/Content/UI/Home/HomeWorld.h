// The home scene's 3D world: the bright sky, a grassy island with a podium where the
// chicken stands facing the camera, a few low-poly trees and drifting clouds, the sun, the
// camera, and the HomeManager that puts the saved skin on the podium.
#pragma once

namespace engine {
class GameObject;
}
class HomeManager;

namespace content {

struct HomeWorld {
    HomeManager* Manager = nullptr;
    /// The displayed chicken's anchor (moved by the main panel's layout).
    engine::GameObject* ChickenPos = nullptr;
    engine::GameObject* Clouds = nullptr;
};

HomeWorld BuildHomeWorld();

}  // namespace content
