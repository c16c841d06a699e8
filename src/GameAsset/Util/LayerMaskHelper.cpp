/*
 * Maps the game's layer enumeration to names and to engine layer indices, and registers the pairs
 * with the physics module. RegisterLayers walks the enumeration values and takes both halves of
 * each pair from LayerIndex and GetLayerMaskName, so the two must agree. Masks built from names
 * depend on that registration having run.
 */
#include "GameAsset/Util/LayerMaskHelper.h"

#include <string>

#include "Engine/Physics/Physics.h"

namespace {
// Layer 0 is the engine's "Default" and the low layers stay free for engine uses (UI,
// ignore-raycast); the game's layers follow in enumeration order, then "Donot Enter".
constexpr int kFirstGameLayer = 8;
// Must equal the number of LayerMaskEnum values, which must stay consecutive from 0. A value
// beyond the count would get index 0 and never be registered.
constexpr int kGameLayerCount = 5;
}  // namespace

const char* ToString(LayerMaskEnum layer) {
    switch (layer) {
        case LayerMaskEnum::CHARACTER:
            return "CHARACTER";
        case LayerMaskEnum::GROUND:
            return "GROUND";
        case LayerMaskEnum::PLAYER_GROUND:
            return "PLAYER_GROUND";
        case LayerMaskEnum::NON_WALKABLE:
            return "NON_WALKABLE";
        case LayerMaskEnum::CHARACTER_NO_COLLISION:
            return "CHARACTER_NO_COLLISION";
    }
    return "";
}

std::string_view LayerMaskHelper::GetLayerMaskName(LayerMaskEnum layer) {
    switch (layer) {
        case LayerMaskEnum::CHARACTER:
            return CHARACTER;
        case LayerMaskEnum::GROUND:
            return GROUND;
        case LayerMaskEnum::PLAYER_GROUND:
            return PLAYER_GROUND;
        case LayerMaskEnum::NON_WALKABLE:
            return NON_WALKABLE;
        case LayerMaskEnum::CHARACTER_NO_COLLISION:
            return CHARACTER_NO_COLLISION;
    }
    return DEFAULT;
}

// GROUND (1) becomes 8 + 1 = 9 and CHARACTER_NO_COLLISION (4) becomes 12; a cast value such as 5
// or -1 falls back to 0.
int LayerMaskHelper::LayerIndex(LayerMaskEnum layer) {
    const int value = static_cast<int>(layer);
    if (value < 0 || value >= kGameLayerCount) return 0;
    return kFirstGameLayer + value;
}

// The slot right after the enumerated layers, 8 + 5 = 13, so it moves up when a layer is added.
int LayerMaskHelper::DonotEnterLayerIndex() {
    return kFirstGameLayer + kGameLayerCount;
}

void LayerMaskHelper::RegisterLayers() {
    for (int i = 0; i < kGameLayerCount; ++i) {
        const auto layer = static_cast<LayerMaskEnum>(i);
        engine::Physics::SetLayerName(LayerIndex(layer), std::string(GetLayerMaskName(layer)));
    }
    engine::Physics::SetLayerName(DonotEnterLayerIndex(), std::string(DONOT_ENTER));
}
