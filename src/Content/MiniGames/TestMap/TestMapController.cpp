#include "Content/MiniGames/TestMap/TestMapController.h"

namespace content::testmap {

void TestMapController::OnUpdate() {}

// The base would lose the game here; the map has no end.
void TestMapController::Timeup() {}

}  // namespace content::testmap
