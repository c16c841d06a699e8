/*
 * Polls the keyboard every frame and applies the coin and win cheats directly to the live data and
 * game. Awake requests the object's destruction when the tools are off, and Update tests that
 * request before it reads a key.
 */
#include "GameAsset/Other/Cheat.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/Other/DevTools.h"

void Cheat::Awake() {
    if (!DevTools::Enabled()) engine::GameObject::Destroy(GetGameObject());
}

void Cheat::Update() {
    // The object is only marked for destruction until the frame ends.
    if (GetGameObject()->IsDestroyRequested()) return;
    DataManager* data = DataManager::Instance();
    if (data && data->CurrencyData()) {
        // Paid per frame, not per second: held for one second at 60 frames, it adds 60,000 coins.
        if (engine::Input::GetKey(engine::KeyCode::KeypadPlus))
            data->CurrencyData()->UpdateCoin(kCoinsPerFrame, 0.0f);
        if (engine::Input::GetKey(engine::KeyCode::KeypadMinus))
            data->CurrencyData()->UpdateCoin(-kCoinsPerFrame, 0.0f);
    }
    // Reacts to the press alone, so holding W does not call GameWin every frame.
    if (engine::Input::GetKeyDown(engine::KeyCode::W)) {
        GamePlayManager* gamePlay = GamePlayManager::Instance();
        MiniGameController* controller = gamePlay ? gamePlay->GameController() : nullptr;
        if (!controller) {
            engine::Log::Error("Not in game play");
            return;
        }
        controller->GameWin();
    }
}
