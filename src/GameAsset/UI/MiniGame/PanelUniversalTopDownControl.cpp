/*
 * Turns a jump, by button or space, into the top-down controllers' JumpEvent.
 */
#include "GameAsset/UI/MiniGame/PanelUniversalTopDownControl.h"

#include "GameAsset/MiniGames/UniversalTopDownPlayerController/UniversalTopDownPlayerController.h"

void PanelUniversalTopDownControl::OnClickJump() {
    UniversalTopDownPlayerController::JumpEvent.Raise();
}
