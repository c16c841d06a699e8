// The scene tags that collision and trigger rules compare against, as an enumeration and
// as text. Characters, ground, goal zones and hazards are all recognised by these names.
#pragma once

#include <cstdint>
#include <string_view>

enum class TagEnum : int32_t {
    PLAYER = 0,
    OTHER_PLAYER = 1,
    GROUND = 2,
    FINISH_LINE = 3,
    WALKABLE = 4,
    FINISH = 5,
    RESTRICT_MOVEMENT = 6,
    NON_WALKABLE = 7,
    WARNING = 8,
    TARGET = 9,
    DEAD_ZONE = 10,
};
/// The member name ("PLAYER"), or "" for a value outside the enumeration.
const char* ToString(TagEnum tag);

class TagHelper {
public:
    static constexpr std::string_view PLAYER = "Player";
    static constexpr std::string_view OTHER_PLAYER = "Other Player";
    static constexpr std::string_view GROUND = "Ground";
    static constexpr std::string_view FINISH_LINE = "Finish Line";
    static constexpr std::string_view WALKABLE = "Walkable";
    static constexpr std::string_view FINISH = "Finish";
    static constexpr std::string_view RESTRICT_MOVEMENT = "Restrict Movement";
    static constexpr std::string_view NON_WALKABLE = "Non Walkable";
    static constexpr std::string_view WARNING = "Warning";
    static constexpr std::string_view TARGET = "Target";
    static constexpr std::string_view DEAD_ZONE = "Dead Zone";
    /// The engine's tag of an object nobody tagged.
    static constexpr std::string_view UNTAGGED = "Untagged";

    /// The tag text of the value; "Untagged" for any value outside the enumeration.
    static std::string_view GetTag(TagEnum tag);
};
