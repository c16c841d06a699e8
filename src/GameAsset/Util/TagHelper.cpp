/*
 * Turns a tag value into either of two texts through a pair of parallel switches. ToString gives
 * the enumerator's spelling, while GetTag gives the text that scene objects carry, so only
 * GetTag's result fits a tag comparison. A new tag needs a case in both.
 */
#include "GameAsset/Util/TagHelper.h"

// There is no default case, so compilers that check enum switches can warn about a missing tag.
// The return after the switch catches values cast from an integer outside the range.
const char* ToString(TagEnum tag) {
    switch (tag) {
        case TagEnum::PLAYER:
            return "PLAYER";
        case TagEnum::OTHER_PLAYER:
            return "OTHER_PLAYER";
        case TagEnum::GROUND:
            return "GROUND";
        case TagEnum::FINISH_LINE:
            return "FINISH_LINE";
        case TagEnum::WALKABLE:
            return "WALKABLE";
        case TagEnum::FINISH:
            return "FINISH";
        case TagEnum::RESTRICT_MOVEMENT:
            return "RESTRICT_MOVEMENT";
        case TagEnum::NON_WALKABLE:
            return "NON_WALKABLE";
        case TagEnum::WARNING:
            return "WARNING";
        case TagEnum::TARGET:
            return "TARGET";
        case TagEnum::DEAD_ZONE:
            return "DEAD_ZONE";
    }
    return "";
}

// OTHER_PLAYER gives "Other Player", with a space, where ToString gives "OTHER_PLAYER". The views
// point at string literals, so they stay valid for the whole run and can be kept.
std::string_view TagHelper::GetTag(TagEnum tag) {
    switch (tag) {
        case TagEnum::PLAYER:
            return PLAYER;
        case TagEnum::OTHER_PLAYER:
            return OTHER_PLAYER;
        case TagEnum::GROUND:
            return GROUND;
        case TagEnum::FINISH_LINE:
            return FINISH_LINE;
        case TagEnum::WALKABLE:
            return WALKABLE;
        case TagEnum::FINISH:
            return FINISH;
        case TagEnum::RESTRICT_MOVEMENT:
            return RESTRICT_MOVEMENT;
        case TagEnum::NON_WALKABLE:
            return NON_WALKABLE;
        case TagEnum::WARNING:
            return WARNING;
        case TagEnum::TARGET:
            return TARGET;
        case TagEnum::DEAD_ZONE:
            return DEAD_ZONE;
    }
    return UNTAGGED;
}
