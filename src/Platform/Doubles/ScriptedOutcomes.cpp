/*
 * Turns load and show outcomes into the names of their enumerators, as string literals that need
 * no freeing.
 */
#include "Platform/Doubles/ScriptedOutcomes.h"

namespace platform::doubles {

const char* ToString(LoadOutcome outcome) {
    switch (outcome) {
        case LoadOutcome::Ready: return "Ready";
        case LoadOutcome::NoFill: return "NoFill";
        case LoadOutcome::Error: return "Error";
        case LoadOutcome::NeverAnswers: return "NeverAnswers";
    }
    // Reached only by a value outside the enum, such as a cast integer. The switch has no default,
    // so compilers can warn when a new enumerator lacks a case.
    return "Unknown";
}

const char* ToString(ShowOutcome outcome) {
    switch (outcome) {
        case ShowOutcome::Closed: return "Closed";
        case ShowOutcome::Clicked: return "Clicked";
        case ShowOutcome::FailedToShow: return "FailedToShow";
        case ShowOutcome::Rewarded: return "Rewarded";
        case ShowOutcome::ClosedWithoutReward: return "ClosedWithoutReward";
        case ShowOutcome::NeverCloses: return "NeverCloses";
    }
    return "Unknown";
}

}  // namespace platform::doubles
