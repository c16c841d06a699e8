#include "Content/MiniGames/TestMap/TestMapController.h"

namespace content::testmap {

void TestMapController::OnUpdate() {}

// The base would lose the game here and count a loss for the mode the map borrows.
void TestMapController::Timeup() {}

}  // namespace content::testmap
