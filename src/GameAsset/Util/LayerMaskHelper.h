// The physics layers the game uses, as an enumeration and as layer names, and their
// registration with the physics module so masks can be built from the names.
#pragma once

#include <cstdint>
#include <string_view>

enum class LayerMaskEnum : int32_t {
    CHARACTER = 0,
    GROUND = 1,
    PLAYER_GROUND = 2,
    NON_WALKABLE = 3,
    CHARACTER_NO_COLLISION = 4,
};
/// The member name ("CHARACTER"), or "" for a value outside the enumeration.
const char* ToString(LayerMaskEnum layer);

class LayerMaskHelper {
public:
    static constexpr std::string_view CHARACTER = "Character";
    static constexpr std::string_view GROUND = "Ground";
    static constexpr std::string_view PLAYER_GROUND = "Player Ground";
    static constexpr std::string_view NON_WALKABLE = "Non Walkable";
    static constexpr std::string_view CHARACTER_NO_COLLISION = "Character No Collision";
    /// A layer name without an enumeration value.
    static constexpr std::string_view DONOT_ENTER = "Donot Enter";
    static constexpr std::string_view DEFAULT = "Default";

    /// The layer name of the value; "Default" for any value outside the enumeration.
    static std::string_view GetLayerMaskName(LayerMaskEnum layer);

    /// The engine layer index each game layer is registered under (0 is "Default").
    static int LayerIndex(LayerMaskEnum layer);
    static int DonotEnterLayerIndex();
    /// Names the game's layers in the physics module; safe to call more than once.
    static void RegisterLayers();
};
