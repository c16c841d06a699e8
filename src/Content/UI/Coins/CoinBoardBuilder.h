// Builds the game's coin counter: a rounded dark pill with a gold coin icon on its left and
// the balance on its right, counting up or down whenever the balance changes. The home
// screen and the result panels place one each.
#pragma once

#include "Engine/UI/Sprite.h"

namespace engine {
class GameObject;
}
class CoinBoard;

namespace content {

/// Default size of the counter in UI units (1080x1920 reference).
inline constexpr float kCoinBoardWidth = 360.0f;
inline constexpr float kCoinBoardHeight = 110.0f;

/// A coin counter under parent (a canvas or a panel), anchored at its centre; place it with
/// RectTransform::Of(board->GetGameObject())->Place(...). Its label is board->CoinTxt().
CoinBoard* BuildCoinBoard(engine::GameObject* parent);

/// The gold coin picture, drawn once per renderer.
engine::Sprite CoinIconSprite();

}  // namespace content
