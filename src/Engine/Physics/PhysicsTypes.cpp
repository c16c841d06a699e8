/*
 * Gives the physics enums readable names, with a joined list for constraint combinations that have
 * no name of their own.
 */
#include "Engine/Physics/PhysicsTypes.h"

namespace engine {

const char* ToString(ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: return "Force";
        case ForceMode::Impulse: return "Impulse";
        case ForceMode::VelocityChange: return "VelocityChange";
        case ForceMode::Acceleration: return "Acceleration";
    }
    // Reached only by a number cast to ForceMode that matches no member, such as 3.
    return "Unknown";
}

std::string ToString(RigidbodyConstraints constraints) {
    // Named combinations are matched whole first, so 14 prints as "FreezePosition" and not as
    // three axes.
    switch (constraints) {
        case RigidbodyConstraints::None: return "None";
        case RigidbodyConstraints::FreezePosition: return "FreezePosition";
        case RigidbodyConstraints::FreezeRotation: return "FreezeRotation";
        case RigidbodyConstraints::FreezeAll: return "FreezeAll";
        default: break;
    }
    static constexpr struct {
        RigidbodyConstraints Flag;
        const char* Name;
    } kAxes[] = {
        {RigidbodyConstraints::FreezePositionX, "FreezePositionX"},
        {RigidbodyConstraints::FreezePositionY, "FreezePositionY"},
        {RigidbodyConstraints::FreezePositionZ, "FreezePositionZ"},
        {RigidbodyConstraints::FreezeRotationX, "FreezeRotationX"},
        {RigidbodyConstraints::FreezeRotationY, "FreezeRotationY"},
        {RigidbodyConstraints::FreezeRotationZ, "FreezeRotationZ"},
    };
    std::string out;
    for (const auto& axis : kAxes) {
        // Table order sets the output order: 34 (2 + 32) gives "FreezePositionX|FreezeRotationY".
        if (!HasFlag(constraints, axis.Flag)) continue;
        if (!out.empty()) out += '|';
        out += axis.Name;
    }
    // A value with none of the six axis bits, such as 1, also ends up as "None".
    return out.empty() ? "None" : out;
}

}  // namespace engine
