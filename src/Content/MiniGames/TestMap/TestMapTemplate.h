// A small playground for the two universal player controllers: a fenced lawn with boxes to
// jump on and ramps to run up, a sky, the player's chicken in its saved skin, the camera
// rig and the control panel. Two templates, one per controller, and the console command
// "testmap 3rd|topdown" that opens the mini-game scene with one of them.
#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace content::testmap {

inline constexpr const char* kTemplate3rdPerson = "MiniGame_TestMap3rdPerson";
inline constexpr const char* kTemplateTopDown = "MiniGame_TestMapTopDown";

enum class TestMapKind : int { ThirdPerson = 0, TopDown = 1 };

/// Builds the whole map under root (what each template does).
void BuildTestMap(engine::GameObject& root, TestMapKind kind);

/// Registers both templates, the "testmap" command and the "testMap" dump section (idempotent).
void RegisterTestMap();

}  // namespace content::testmap
